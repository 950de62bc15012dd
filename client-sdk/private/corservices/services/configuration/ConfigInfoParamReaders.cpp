// The parameter blocks, one template over the HTTP and websocket records.
#include "corservices/services/configuration/ConfigInfoParamReaders.h"

#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/json/ExtractionHelper.h"
#include "corservices/core/log/LogStatement.h"

#include <cstdint>
#include <limits>
#include <type_traits>

namespace corservices {

namespace {

JsonFieldPresence::Enum presence(bool mandatory)
{
    return mandatory ? JsonFieldPresence::Mandatory : JsonFieldPresence::Optional;
}

template <class RetryParam>
bool readRetry(const Json& block, RetryParam& target)
{
    std::int32_t initial = 0;
    std::int32_t increment = 0;
    std::int32_t random = 0;
    std::int32_t connectionLost = 0;
    const JsonFieldBinding config[] = {
        {&initial, "initialDelayMsec", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&increment, "incrementFactorMsec", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&random, "randomDelayMsec", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&connectionLost, "connectionLostDelayMsec", JsonFieldType::Integer, JsonFieldPresence::Optional},
    };
    if (!ExtractionHelper::ExtractContent(config, block.getItems(), nullptr))
        return false;
    if (initial < 0 || increment < 0 || random < 0 || connectionLost < 0)
        return false;
    if (initial < kLeastConfiguredRetryDelayMsec) {
        CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration,
                        "Refused the configured retry delay initialDelayMsec " << initial << ": retries wait at least "
                                                                               << kLeastConfiguredRetryDelayMsec
                                                                               << " ms");
        return false;
    }
    target.m_initialDelayMsec = MilliDuration(static_cast<std::uint64_t>(initial));
    target.m_incrementFactorMsec = MilliDuration(static_cast<std::uint64_t>(increment));
    target.m_randomDelayMsec = MilliDuration(static_cast<std::uint64_t>(random));
    if constexpr (std::is_same_v<RetryParam, ConfigInfoWebSocketParam::RetryParam>)
        target.m_connectionLostDelayMsec = MilliDuration(static_cast<std::uint64_t>(connectionLost));
    return true;
}

template <class TimeoutParam>
bool readTimeout(const Json& block, TimeoutParam& target, bool everyKeyMandatory)
{
    std::int32_t initial = kUnread;
    std::int32_t increment = kUnread;
    const JsonFieldBinding config[] = {
        {&initial, "initialDelayMsec", JsonFieldType::Integer, JsonFieldPresence::Mandatory},
        {&increment, "incrementFactorMsec", JsonFieldType::Integer, presence(everyKeyMandatory)},
    };
    const bool read = ExtractionHelper::ExtractContent(config, block.getItems(), nullptr);
    if (initial == kUnread)
        return false;
    if (initial < 0 || (increment != kUnread && increment < 0))
        return false;
    target.m_initialDelayMsec = MilliDuration(static_cast<std::uint64_t>(initial));
    if (increment != kUnread)
        target.m_incrementFactorMsec = MilliDuration(static_cast<std::uint64_t>(increment));
    return read;
}

// What the callbacks of one parameter block share.
template <class Param>
struct Reading {
    Param* target;
    bool everyKeyMandatory;
};

// The expression a failed width check names, by record.
template <class Param>
constexpr const char* kIncrementFitsText =
    "configInfoHttpParam.m_timeoutParam.m_incrementFactorMsec.getCount() < static_cast<uint32>(-1)";
template <>
constexpr const char* kIncrementFitsText<ConfigInfoWebSocketParam> =
    "configInfoWebSocketParam.m_timeoutParam.m_incrementFactorMsec.getCount() < static_cast<uint32>(-1)";

// "retryParam": "initialDelayMsec", "incrementFactorMsec" and "randomDelayMsec" mandatory,
// "connectionLostDelayMsec" optional (kept by the websocket form only); all start from 0 and are written only when
// the block reads.
bool readRetryParam(const Json& block, ConfigInfoHttpParam::RetryParam& target)
{
    return readRetry(block, target);
}

bool readRetryParam(const Json& block, ConfigInfoWebSocketParam::RetryParam& target)
{
    return readRetry(block, target);
}

template <class Param>
bool readRetryMember(const Json& member, void* content)
{
    return readRetryParam(member, static_cast<Reading<Param>*>(content)->target->m_retryParam);
}

template <class Param>
bool readTimeoutMember(const Json& member, void* content)
{
    auto* reading = static_cast<Reading<Param>*>(content);
    // The time-out is read through 32-bit values; a larger current value could not have come from a document.
    CORSERVICES_CHECK(reading->target->m_timeoutParam.m_incrementFactorMsec.getCount() <
                          std::numeric_limits<std::uint32_t>::max(),
                      "casting loses information!", kIncrementFitsText<Param>);
    return readTimeout(member, reading->target->m_timeoutParam, reading->everyKeyMandatory);
}

template <class Param>
bool readParam(const Json& block, Param& target, bool everyKeyMandatory)
{
    Reading<Param> reading{&target, everyKeyMandatory};
    std::int32_t maxCount = kUnread;
    const JsonFieldBinding config[] = {
        {&maxCount, "maxCount", JsonFieldType::Integer, presence(everyKeyMandatory)},
        {fieldTarget(&readRetryMember<Param>), "retryParam", JsonFieldType::ObjectCallback,
         presence(everyKeyMandatory)},
        {fieldTarget(&readTimeoutMember<Param>), "timeoutParam", JsonFieldType::ObjectCallback,
         JsonFieldPresence::Mandatory},
    };
    const bool read = ExtractionHelper::ExtractContent(config, block.getItems(), &reading);
    if (maxCount != kUnread) {
        if (maxCount < 0)
            return false;
        if (maxCount > kMostConfiguredRetries) {
            CORSERVICES_LOG(LogLevel::Warning, LogCategory::Configuration,
                            "Refused the configured retry count maxCount " << maxCount << ": at most "
                                                                           << kMostConfiguredRetries
                                                                           << " retries are made");
            return false;
        }
        target.m_maxCount = static_cast<std::uint32_t>(maxCount);
    }
    return read;
}

}  // namespace

bool readHttpParam(const Json& block, ConfigInfoHttpParam& target, bool everyKeyMandatory)
{
    return readParam(block, target, everyKeyMandatory);
}

bool readWebsocketParam(const Json& block, ConfigInfoWebSocketParam& target, bool everyKeyMandatory)
{
    return readParam(block, target, everyKeyMandatory);
}

}  // namespace corservices
