// The silent-login access token: Base64 of "deviceId:password:guestName:timestamp".
#include <corservices/services/authentication/AccessTokenGenerator.h>

#include "corservices/core/chrono/ClockSystem.h"
#include "corservices/core/crypto/Hmac.h"
#include "corservices/core/crypto/Sha1.h"
#include "corservices/core/encoding/Base64Text.h"
#include "corservices/core/encoding/HexDigit.h"
#include "corservices/core/errors/SdkAssert.h"
#include "corservices/core/log/LogStatement.h"
#include "corservices/services/authentication/AccessTokenSettings.h"
#include "corservices/services/authentication/win32/PlatformMacAddress.h"

#include <corservices/core/containers/Vector.h>
#include <corservices/core/encoding/Base64.h>
#include <corservices/core/types/DateTimeHelper.h>

#include <cstring>
#include <ctime>

namespace corservices {

namespace {

constexpr std::uint64_t GUID_DIGITS = 16;
constexpr std::uint64_t kDeviceIdLength = GUID_DIGITS * 2 + 4;
constexpr std::uint32_t kAlphabetSize = 54;

}  // namespace

AccessTokenGenerator::AccessTokenGenerator(const PlayerCredentials&) {}

String AccessTokenGenerator::buildDeviceId()
{
    const AccessTokenSettings& settings = AccessTokenSettings::get();
    return String(settings.deviceIdPrefix) + getPlatformMacAddress(settings.routeHost);
}

String AccessTokenGenerator::buildTokenTimestamp()
{
    const std::time_t instant = static_cast<std::time_t>(AccessTokenSettings::get().instantSeconds);
    std::tm components{};
    ::gmtime_r(&instant, &components);
    return DateTimeHelper::formatDateISO8601(DateTime(components), ISO8601_ms::NoMilliseconds, ISO8601_UTC::Designator)
        .replaceAll(":00Z", "Z");
}

String AccessTokenGenerator::encodeTimeCode()
{
    const AccessTokenSettings& settings = AccessTokenSettings::get();
    std::int32_t code =
        static_cast<std::int32_t>((settings.instantSeconds - settings.timeCodeEpochSeconds) * settings.timeCodeScale);
    char digits[16] = {};
    std::size_t count = 0;
    while (code > 0 && count < sizeof(digits) - 1) {
        digits[count++] = settings.guestNameAlphabet[code % kAlphabetSize];
        code /= kAlphabetSize;
    }
    String text(settings.guestNamePrefix);
    while (count > 0)
        text.appendText(&digits[--count], 1);
    return text;
}

void AccessTokenGenerator::buildGUID(const String& uid, unsigned char (&bytes)[16])
{
    // Where each hexadecimal pair of the text goes in the GUID's bytes; a dash between the groups.
    constexpr int kPairTargets[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    constexpr int kDashAfterPair[16] = {0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Authentication,
                    "Access Token generator buildGUID input UID = " << "XXXXXXX");
    CORSERVICES_CHECK(uid.getLength() == kDeviceIdLength, "2 numbers per digit + 4 x '-'",
                      "UID.getLength() == GUID_DIGITS * 2 + 4");
    std::memset(bytes, 0, sizeof(bytes));
    const char* text = uid.getUtf8();
    for (int pair = 0; pair < 16; ++pair) {
        const int high = hexDigitValue(text[0]);
        const int low = high < 0 ? -1 : hexDigitValue(text[1]);
        if (low < 0)
            return;
        bytes[kPairTargets[pair]] = static_cast<unsigned char>(high * 16 + low);
        text += 2;
        if (kDashAfterPair[pair]) {
            if (*text != '-')
                return;
            ++text;
        }
    }
}

String AccessTokenGenerator::generatePassword(const String& deviceId, const String& timestamp)
{
    unsigned char key[16];
    buildGUID(deviceId, key);
    const char* constant = AccessTokenSettings::get().passwordKey;
    const std::size_t constantLength = std::strlen(constant);
    Vector<unsigned char> message;
    for (std::uint64_t i = 0; i < timestamp.getLength(); ++i) {
        const unsigned char byte =
            static_cast<unsigned char>(timestamp.getUtf8()[i]) ^ static_cast<unsigned char>(constant[i % constantLength]);
        if (byte == 0)
            break;
        message.push_back(byte);
    }
    return String(Base64::encode(hmac<Sha1>(message.data(), message.size(), key, sizeof(key))));
}

String AccessTokenGenerator::generateToken() const
{
    const String deviceId = buildDeviceId();
    if (deviceId.getLength() != kDeviceIdLength) {
        // Without the device's own address every such machine would present one token, one account.
        CORSERVICES_LOG(LogLevel::Error, LogCategory::Authentication,
                        "Access Token generator could not read the device's MAC address: no token is built");
        return String();
    }
    const String timestamp = buildTokenTimestamp();
    CORSERVICES_LOG(LogLevel::Always, LogCategory::Authentication,
                    "Access Token generator generating password with time stamp value = " << "XXXXXXX");
    const String raw = String::formatText("%s:%s:%s:%s", deviceId.getUtf8(), generatePassword(deviceId, timestamp).getUtf8(),
                                          base64OfText(encodeTimeCode()).getUtf8(), base64OfText(timestamp).getUtf8());
    CORSERVICES_LOG(LogLevel::Debug, LogCategory::Authentication, "Access Token generator RAW token = " << "XXXXXXX");
    return base64OfText(raw);
}

}  // namespace corservices
