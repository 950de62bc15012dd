// The sea trident (hand 9758): the hand layer draws it turned by the record's m_handItemRotation;
// this object aims that turn at the punched tile and fires bolts at it.
#pragma once

#include "avatar/GenericAvatarRenderObject.h"

class NeptuneTridentRenderObject : public GenericAvatarRenderObject {
public:
    NeptuneTridentRenderObject();

    void Init() override;
    void Update() override;
};
