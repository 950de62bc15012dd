// A row of tab buttons: named tabs, the current one, one image button per tab in the entity
// "TabContainer" (found, or made, under the component's entity), switching by pressing a button or
// by button states of button numbers 8 (next) and 7 (previous), and sliding the row in from above
// the screen, half in, or out. Each tab has an enter function (called with the root entity when
// the tab becomes current) and may have a leave function. The game keeps one on the root entity,
// named "TabComponent", as the chat tab bar; there the names "Setting" and "Custom" mean something:
// while "Setting" is current the flag asked for is the one of the tab before it ("Custom"),
// pressing "Custom" does nothing, and pressing another tab takes "Setting" away. Tab names map to
// chat channel flags through a fixed table (TabRecord::GetFlag).
//
// A button image is a sheet cut into frames of a given size; frame 0 of a tab's list is shown
// while it is current, frame 1 while it is not (a missing frame shows frame (0, 0)). Buttons are
// drawn MapYFrom768(60) high whatever their frame height.
#pragma once

#include "engine/core/CL_Vec2.h"
#include "engine/core/EntityComponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Entity;
class TabComponent;
struct ButtonState;

// The index of the chat tab the player chose last; the chat log falls back on it when there is no
// tab bar.
extern int32_t g_lastChatTabIndex;

struct TabButtonImage {
    std::string imageFile;
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    // (frame x, frame y): entry 0 while current, entry 1 while not.
    std::vector<CL_Vec2<int>> frames;
};

struct TabRecord {
    using EnterFunction = Entity* (*)(Entity* root);
    using LeaveFunction = void (*)(TabComponent* tabs, const TabRecord& tab);

    // The chat channel flag of the name (0 for a name the table does not have).
    uint32_t GetFlag() const;

    std::string name;
    EnterFunction enter = nullptr;
    LeaveFunction leave = nullptr;
    TabButtonImage image;
};

struct ChatTabFlag {
    uint32_t flag;
    const char* name;
};
// The chat channel flag of each tab name, searched in this order.
const std::vector<ChatTabFlag>& GetChatTabFlagTable();

class TabComponent : public EntityComponent {
public:
    TabComponent();
    // Hands the button-state registrations back. The buttons belong to the entity tree.
    ~TabComponent() override;
    void OnAdd(Entity* entity) override;

    // Adds a tab and its button and makes it current (its enter function is not called); the name
    // of the current tab adds nothing.
    void AddTab(const std::string& name, TabRecord::EnterFunction enter, const TabButtonImage& image,
                TabRecord::LeaveFunction leave);
    // One tab button at *position (advanced past it); null without a container, for a name already
    // in the container, or for an image that does not load.
    Entity* AddTabButton(Entity* container, CL_Vec2<float>* position, const std::string& name,
                         const TabButtonImage& image);
    // The tab and its button; false without a tab of that name. The current index stays.
    bool RemoveTab(const std::string& name);
    // Leaves the current tab and enters tab `index`; an index outside the tabs does nothing.
    void SelectTab(int32_t index);
    bool HasTab(const std::string& name) const;
    // The flag of the current tab, or of the previous one while "Setting" is current.
    uint32_t GetCurrentTabFlag();

    // Slide the row to MapYFrom768(10), to half a row above that, or above the screen, unless a
    // slide is running (ShowTabs also after ShowTabsHalf).
    void ShowTabs();
    void ShowTabsHalf();
    void HideTabs();
    // Slides the "Setting" button alone into the shown row.
    void SlideSettingTabDown();
    bool IsMoving();
    // Half a row above the shown row's y while the row is tucked above the screen; else 0.
    float GetTuckedRowY();

    int32_t GetCurrentIndex() const { return m_currentIndex; }
    void SetCurrentIndex(int32_t index) { m_currentIndex = index; }
    const TabRecord& GetCurrentTab() const { return m_current; }
    const TabRecord& GetPreviousTab() const { return m_previous; }
    const std::vector<TabRecord>& GetTabs() const { return m_tabs; }
    CL_Vec2<float>& NextButtonPosition() { return m_nextButtonPos; }
    float GetRowHeight() const { return m_rowHeight; }

private:
    void OnTabButtonSelected(VariantList* list);
    void OnButtonState(const ButtonState& state);
    void OnButtonDeleted(Entity* button);
    void UpdateTabButtonFrames(const TabRecord& previous);
    Entity* CallEnterFunction(const TabRecord& tab);
    void CallLeaveFunction(const TabRecord& tab);
    void MoveTabButtonsToY(float y);
    // Shows frame `index` of the tab's list on its button in the container.
    void ShowButtonFrame(Entity* container, const TabRecord& tab, size_t index);
    Entity* FindContainer();
    // Index of the first tab of that name, or -1.
    int32_t FindTab(const std::string& name) const;

    int32_t m_currentIndex = -1;
    TabRecord m_current;
    TabRecord m_previous;
    std::vector<TabRecord> m_tabs;
    std::vector<uint64_t> m_subscriptions;
    CL_Vec2<float> m_nextButtonPos;
    CL_Vec2<float> m_settingButtonPos;
    float m_rowHeight = 1.0f;
    // Each button with its tab's name; the entity becomes null when the button is deleted.
    std::vector<std::pair<Entity*, std::string>> m_buttons;
    bool m_bMoving = false;
    bool m_bHalfShown = false;
    // Lets a button-state callback outlive the component harmlessly.
    std::shared_ptr<TabComponent*> m_self;
};
