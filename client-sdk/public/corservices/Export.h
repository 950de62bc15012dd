// The marks of the services library's boundary. The shared library is built with hidden visibility, so a host
// sees only the classes and functions that carry CORSERVICES_API. A host that builds with hidden visibility
// itself needs the same mark on the declarations it imports, so the macro is the same on both sides.
// CORSERVICES_INTERNAL keeps a member of an exported class, or a class nested in one, inside the library: the
// installed headers declare such members only where the class's layout or its friends need them, never where a
// host could call them.
#pragma once

#define CORSERVICES_API __attribute__((visibility("default")))
#define CORSERVICES_INTERNAL __attribute__((visibility("hidden")))
