#include "platform/system/KeyNames.h"

#include <array>
#include <string_view>

namespace platform {

namespace {

struct NamedKey {
    uint32_t code;
    std::string_view name;
};

constexpr std::array<NamedKey, 48> kNamedKeys{{
    {8, "Backspace"},     {9, "Tab"},           {13, "Enter"},        {16, "Shift"},
    {17, "Ctrl"},         {18, "Alt"},          {19, "Pause"},        {20, "Caps Lock"},
    {27, "Esc"},          {32, "Space"},        {33, "Page Up"},      {34, "Page Down"},
    {35, "End"},          {36, "Home"},         {37, "Left"},         {38, "Up"},
    {39, "Right"},        {40, "Down"},         {44, "Print Screen"}, {45, "Insert"},
    {46, "Delete"},       {91, "Left Windows"}, {92, "Right Windows"}, {93, "Application"},
    {106, "Num *"},       {107, "Num +"},       {109, "Num -"},       {110, "Num Del"},
    {111, "Num /"},       {144, "Num Lock"},    {145, "Scroll Lock"}, {160, "Shift"},
    {161, "Right Shift"}, {162, "Ctrl"},        {163, "Right Ctrl"},  {164, "Alt"},
    {165, "Right Alt"},   {186, ";"},           {187, "="},           {188, ","},
    {189, "-"},           {190, "."},           {191, "/"},           {192, "`"},
    {219, "["},           {220, "\\"},          {221, "]"},           {222, "'"},
}};

}  // namespace

std::string KeyNameOfVirtualKey(uint32_t virtualKey)
{
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z'))
        return std::string(1, static_cast<char>(virtualKey));
    if (virtualKey >= 96 && virtualKey <= 105)
        return std::string("Num ").append(std::to_string(virtualKey - 96));
    if (virtualKey >= 112 && virtualKey <= 135)
        return std::string("F").append(std::to_string(virtualKey - 111));
    for (const NamedKey& key : kNamedKeys) {
        if (key.code == virtualKey)
            return std::string(key.name);
    }
    return {};
}

}  // namespace platform
