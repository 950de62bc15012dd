// Field masking by name, and the secret mask for free text.
#include "corservices/core/http/HttpLogText.h"

#include "corservices/core/log/SecretMask.h"

#include <corservices/core/http/HttpHeader.h>
#include <corservices/core/types/String.h>
#include <corservices/core/types/StringStream.h>

namespace corservices {

namespace {

constexpr const char* kMaskedValue = "XXXXXXX";
// Fields that carry a credential under a name the secret mask does not recognise.
constexpr const char* kAlsoMaskedFields[] = {"Cookie", "Set-Cookie", "Cor-Signature"};

bool isMaskedField(const String& name)
{
    if (isSecretName(name.getUtf8(), name.getLength()))
        return true;
    for (const char* field : kAlsoMaskedFields) {
        if (name.isEqualCaseInsensitive(field))
            return true;
    }
    return false;
}

}  // namespace

void writeMaskedHeaders(StringStream& stream, const HttpHeader& headers)
{
    for (const auto& [name, value] : headers)
        stream << name << ": " << (isMaskedField(name) ? String(kMaskedValue) : value) << endl;
}

}  // namespace corservices
