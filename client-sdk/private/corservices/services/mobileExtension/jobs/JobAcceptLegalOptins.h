// The signed-in player's acceptance of a version of the legal texts; the service answers with the updated session.
// The cached status of the player's acceptance is dropped once the service took it or may have.
#pragma once

#include "corservices/services/JobCorservicesCall.h"

#include <corservices/services/user/LegalOptInsKey.h>

namespace corservices {

class JobAcceptLegalOptins : public JobCorservicesCall<void*> {
public:
    JobAcceptLegalOptins(AsyncResultInternal<void*>& result, const FacadeInterface& facade, const LegalOptInsKey& key);

protected:
    void startRequest() override;

private:
    void reportOutcome();
    ChangedViews getChangedViews() const override { return ChangedView::LegalOptIns; }
    void dropChangedView(ChangedView::Enum view) override;

    LegalOptInsKey m_key;
};

}  // namespace corservices
