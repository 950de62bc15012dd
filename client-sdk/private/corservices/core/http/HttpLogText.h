// The header fields of request and reply printouts, masked: a field whose name marks a credential (and the cookie
// and signature fields) is written with "XXXXXXX" for its value. URLs and bodies go through the secret mask.
#pragma once

namespace corservices {

class HttpHeader;
class StringStream;

// One "Name: value" line per field.
void writeMaskedHeaders(StringStream& stream, const HttpHeader& headers);

}  // namespace corservices
