// Outside bytes as the unsent-event text a host hands back: every record is read without reading outside the
// text, and what was read, written again and read back, gives the same events.
#include "corservices/services/event/EventRequest.h"

#include "FuzzHost.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace corservices;

namespace {

void checkRoundTrip(const EventRequest& read, const EventConfigInfo& config)
{
    Set<String> names;
    for (const UnsentEvent& event : read.m_unsentEvents)
        names.insert(event.m_name);
    const String written = read.exportToUnsentFormat(names);
    if (written.isEmpty())
        return;  // a value holding the delimiter is not kept
    std::uint64_t position = 0;
    const EventRequestPtr again =
        EventRequest::parseUnsentFormat(written.getUtf8(), written.getLength(), position, config);
    if (!again.isValid() || again->m_unsentEvents.size() != read.m_unsentEvents.size())
        std::abort();
    for (std::size_t i = 0; i < read.m_unsentEvents.size(); ++i) {
        if (again->m_unsentEvents[i].m_json != read.m_unsentEvents[i].m_json)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzhost::installWithJson();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        const char* text = reinterpret_cast<const char*>(data);
        const EventConfigInfo config;
        std::uint64_t position = 0;
        while (size != 0 && position < size) {
            const std::uint64_t before = position;
            const EventRequestPtr read = EventRequest::parseUnsentFormat(text, size, position, config);
            if (position <= before || position > size)
                std::abort();
            if (read.isValid()) {
                read->exportToHttpFormat("space", config, EventClockOffset());
                checkRoundTrip(*read, config);
            }
        }
    }
    fuzzhost::checkJsonNodesReturned();
    return 0;
}
