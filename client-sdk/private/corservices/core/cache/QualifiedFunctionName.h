// The qualified name of a function, class template arguments included, as the compiler spells it in
// __PRETTY_FUNCTION__, without the return type and the parameter list: log lines of template code name the
// instance they come from ("corservices::CacheBase<int, bool>::getResult").
#pragma once

#include <corservices/core/types/String.h>

namespace corservices {

String qualifiedFunctionName(const char* prettyFunction);

}  // namespace corservices
