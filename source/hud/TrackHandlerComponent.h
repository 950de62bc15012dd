// The component that sends tracking events: each event is a text of key|value lines handed to
// HandleTrackPacket, which queues it as a platform request that this platform drops. The HUD builds
// the rest of its events.
#pragma once

#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <boost/signals2/signal.hpp>

class VariantList;

class TrackHandlerComponent : public EntityComponent {
public:
    TrackHandlerComponent();
    ~TrackHandlerComponent() override;

    void SendAttPopupEvent(const std::string& source, int32_t value);
    void SendPrePopupEvent(const std::string& source);
    void SendPrePopupAnswer(const std::string& source, int32_t answer);
    void SendSessionComplete(uint32_t sessionPlayTime);
    void SendPlayerInfo();
    // Queues the tracking text as platform request 1004.
    void HandleTrackPacket(const std::string& text);

private:
    using FunctionSignal = boost::signals2::signal<void(VariantList*)>;
    std::map<std::string, std::unique_ptr<FunctionSignal>> m_functions;
};
