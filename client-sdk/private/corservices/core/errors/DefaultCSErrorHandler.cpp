// Default error codes by category.
#include "corservices/core/errors/DefaultCSErrorHandler.h"

#include <corservices/core/memory/Allocation.h>

namespace corservices {

namespace {

struct CategoryCode {
    LogCategory::Enum category;
    Errors::ErrorCode code;
};

constexpr CategoryCode kDefaultCodes[] = {
    {LogCategory::ApplicationUsed, 0x700}, {LogCategory::Configuration, 0x400}, {LogCategory::Connection, 0x800},
    {LogCategory::Entity, 0x600},          {LogCategory::Event, 0xB00},         {LogCategory::Friend, 0x200},
    {LogCategory::MobileExtension, 0x1000}, {LogCategory::News, 0xD00},         {LogCategory::Population, 0x700},
    {LogCategory::SecondaryStore, 0xE00},  {LogCategory::Stats, 0x1100},       {LogCategory::User, 0xA00},
};
constexpr Errors::ErrorCode kOtherCategoriesCode = 1;

}  // namespace

DefaultCSErrorHandler::DefaultCSErrorHandler(LogCategory::Enum category)
    : DefaultCSErrorHandler(getCategoryErrorCode(category), LogLevel::Error, category)
{
}

DefaultCSErrorHandler::DefaultCSErrorHandler(Errors::ErrorCode errorCode, LogCategory::Enum category)
    : DefaultCSErrorHandler(errorCode, LogLevel::Error, category)
{
}

DefaultCSErrorHandler::DefaultCSErrorHandler(Errors::ErrorCode errorCode, LogLevel::Enum level,
                                             LogCategory::Enum category)
    : RestErrorHandler(errorCode, level, category)
{
}

RestErrorHandler* DefaultCSErrorHandler::clone() const
{
    return newObject<DefaultCSErrorHandler>(CORSERVICES_HERE, *this);
}

Errors::ErrorCode DefaultCSErrorHandler::getCategoryErrorCode(LogCategory::Enum category)
{
    for (const CategoryCode& entry : kDefaultCodes) {
        if (entry.category == category)
            return entry.code;
    }
    return kOtherCategoriesCode;
}

}  // namespace corservices
