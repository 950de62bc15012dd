// Byte strings as hexadecimal text: two upper-case digits per byte, high nibble first, nothing between.
#pragma once

#include <corservices/Export.h>
#include <corservices/core/containers/BasicString.h>
#include <corservices/core/containers/Vector.h>

namespace corservices {

namespace BinaryHex {

CORSERVICES_API BasicString<char> convertToHex(const Vector<unsigned char>& bytes);

// One byte per pair of digits of either case. A character that is no hexadecimal digit is reported as a failed
// check and counts as 0; a last digit without a partner is reported and dropped.
CORSERVICES_API Vector<unsigned char> convertToBinary(const BasicString<char>& text);

}  // namespace BinaryHex

}  // namespace corservices
