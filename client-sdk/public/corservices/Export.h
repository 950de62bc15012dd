// The mark of what the services library exports. The shared library is built with hidden visibility, so a host
// sees only the classes and functions that carry CORSERVICES_API. A host that builds with hidden visibility
// itself needs the same mark on the declarations it imports, so the macro is the same on both sides.
#pragma once

#define CORSERVICES_API __attribute__((visibility("default")))
