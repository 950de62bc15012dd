// The component that reads tracking texts: key|value lines with two reserved keys ("eventType",
// "eventName"), whose values beginning with "*" name a client-side function that supplies the
// value. Only a server's event of type 5 leaves the component, as platform request 1004 (which this
// platform drops); types 0 to 2 (every event the client builds itself) end here. Lives on the
// App's "TrackHandler" entity. Game thread only.
#pragma once

#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <boost/signals2/signal.hpp>

class Entity;

class TrackHandlerComponent : public EntityComponent {
public:
    // Lines of this length or longer count as empty key and value.
    static constexpr size_t kMaxTrackLineLength = 4048;

    TrackHandlerComponent();
    ~TrackHandlerComponent() override;
    // Registers "GetCurrentNetworkType", "GetOSVersion" and "GetHardware".
    void OnAdd(Entity* entity) override;

    void HandleTrackPacket(const std::string& text);

    // Every text read that names its event, before it goes on or ends here: (event type, event
    // name, parameter lines). The client's own events leave no other trace.
    boost::signals2::signal<void(int32_t, const std::string&, const std::string&)> m_sig_eventRead;

private:
    using TrackFunction = boost::signals2::signal<std::string()>;

    void RegisterFunction(const std::string& name, std::string (*function)());
    // The value a "*name" parameter stands for: the function's text, or "Funcnotfound".
    std::string CallFunction(const std::string& name);

    std::map<std::string, std::unique_ptr<TrackFunction>> m_functions;
};
