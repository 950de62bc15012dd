// One user-configurable hotkey: a label, a default primary and secondary key (Windows virtual-key
// codes, 0 for none), and either an output key code the arcade input produces (movement, jump,
// punch) or none, in which case the hotkey presses an on-screen button. The current keys are
// application settings named after the label ("jump_primary", "jump_secondary"), so they are saved
// with the others; a bound hotkey follows later changes of them by itself.
#pragma once

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <string>
#include <vector>

class Entity;
class EntityComponent;
class VariantList;

class HotkeyWrapper {
public:
    HotkeyWrapper(const std::string& label, int32_t outputKeyCode, int32_t defaultPrimaryKey, int32_t defaultSecondaryKey);
    ~HotkeyWrapper();
    HotkeyWrapper(const HotkeyWrapper&) = delete;
    HotkeyWrapper& operator=(const HotkeyWrapper&) = delete;

    // The current key; the setting is created with the default key when missing.
    uint32_t GetPrimaryKey() const;
    uint32_t GetSecondaryKey() const;

    // With an output key code: adds the two arcade bindings to the entity's "ArcadeInput"
    // component. Without: gives the button entity a SelectButtonWithCustomInputComponent keyed by
    // the two keys (one per hotkey; binding again reuses it) and a 500 ms button repeat delay.
    void Bind(Entity* entity);
    // Turns the bound keys on or off; nothing while nothing is bound.
    void SetEnabled(bool enabled);

    const std::string& GetLabel() const { return label; }
    const std::string& GetLabelName() const { return labelName; }
    const std::string& GetPrimaryName() const { return primaryName; }
    const std::string& GetSecondaryName() const { return secondaryName; }
    int32_t GetOutputKeyCode() const { return outputKeyCode; }
    int32_t GetDefaultPrimaryKey() const { return defaultPrimaryKey; }
    int32_t GetDefaultSecondaryKey() const { return defaultSecondaryKey; }
    EntityComponent* GetBoundComponent() const { return boundComponent; }

private:
    void BindButtonKey(Entity* entity, const std::string& variableName, const std::string& componentVariable,
                       uint32_t key);
    void WatchSetting(const std::string& variableName);
    void WatchComponent(EntityComponent* component);
    void OnKeyVariableChanged();
    void OnComponentDeleted(VariantList* list);

    std::string label;
    std::string labelName;
    std::string primaryName;
    std::string secondaryName;
    int32_t defaultPrimaryKey;
    int32_t defaultSecondaryKey;
    int32_t outputKeyCode;
    EntityComponent* boundComponent = nullptr;
    std::vector<boost::signals2::scoped_connection> connections;
};
