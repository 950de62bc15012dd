// The tab row; see TabComponent.h.
#include "engine/gui/TabComponent.h"

#include "engine/core/BaseApp.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/gui/EntityAnimation.h"
#include "engine/gui/EntityCreation.h"
#include "engine/gui/EntityInputState.h"
#include "engine/gui/GuiConnect.h"
#include "engine/gui/GuiGameLink.h"
#include "engine/gui/InterpolateComponent.h"
#include "engine/input/ButtonCallbackRegistry.h"
#include "engine/renderer/ResourceManager.h"
#include "engine/renderer/SurfaceAnim.h"
#include "engine/util/MathUtils.h"
#include "engine/util/ScreenUtils.h"

#include <algorithm>
#include <cstdio>

// Keeps a list of named tabs, a row of buttons for them, and the state of which tab is current. A
// button press, a button state or SelectTab changes the tab: each replaces m_current and
// m_currentIndex, then runs the enter function of the new tab. m_current and m_previous are copies
// of records in m_tabs, so they survive a tab's removal but must be reassigned together with the
// index. Buttons are found by entity name in the container, while the sliding methods go through
// m_buttons.
int32_t g_lastChatTabIndex = 0;

namespace {

constexpr int32_t kNextTabButton = 8;
constexpr int32_t kPreviousTabButton = 7;
constexpr const char* kSettingTab = "Setting";
constexpr const char* kCustomTab = "Custom";
// Appended to the tab name to name its button entity: "Trade" has the button "TradetabButton".
// OnTabButtonSelected strips it again to get back to the tab.
constexpr const char* kButtonSuffix = "tabButton";
constexpr float kButtonHeight = 60.0f;
// Added as it stands, without the MapYFrom768 scaling that the button height gets.
constexpr float kRowGap = 15.0f;
constexpr float kButtonSpacing = 2.0f;
constexpr float kShownRowY = 10.0f;
constexpr uint32_t kSlideMs = 500;
constexpr uint32_t kSmoothStep = 1;

}  // namespace

const std::vector<ChatTabFlag>& GetChatTabFlagTable()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. Each flag is a separate bit.
    static const std::vector<ChatTabFlag> table = {
        {4, "World"}, {16, "Private"}, {8, "Trade"}, {64, "System"}, {1, "All"}, {512, "Custom"}, {1024, "Setting"},
    };
    return table;
}

// The comparison is exact, case included: "Trade" gives 8, "trade" gives 0.
uint32_t TabRecord::GetFlag() const
{
    for (const ChatTabFlag& row : GetChatTabFlagTable()) {
        if (name == row.name)
            return row.flag;
    }
    return 0;
}

// The first button position is only a start: AddTabButton replaces its y once the frame height is
// known.
TabComponent::TabComponent()
    : m_nextButtonPos(MapXFrom1024(0.0f), MapYFrom768(-10.0f)), m_self(std::make_shared<TabComponent*>(this))
{
}

TabComponent::~TabComponent()
{
    for (const uint64_t subscription : m_subscriptions)
        GetButtonCallbackRegistry().ReleaseButtonCallback(subscription);
}

void TabComponent::OnAdd(Entity* entity)
{
    EntityComponent::OnAdd(entity);
    // The callbacks hold a weak pointer to m_self, which the component owns, so lock() yields null
    // once the component is gone.
    const std::weak_ptr<TabComponent*> self = m_self;
    for (const int32_t button : {kNextTabButton, kPreviousTabButton}) {
        m_subscriptions.push_back(GetButtonCallbackRegistry().RegisterButtonCallback(
            button, [self](const ButtonState& state) {
                if (const std::shared_ptr<TabComponent*> tabs = self.lock())
                    (*tabs)->OnButtonState(state);
            }));
    }
}

// Looked up by name on each call, so it is null until the first AddTab makes the container.
Entity* TabComponent::FindContainer()
{
    return GetParent()->GetEntityByName("TabContainer");
}

int32_t TabComponent::FindTab(const std::string& name) const
{
    const auto found = std::find_if(m_tabs.begin(), m_tabs.end(), [&](const TabRecord& tab) { return tab.name == name; });
    return found == m_tabs.end() ? -1 : static_cast<int32_t>(found - m_tabs.begin());
}

bool TabComponent::HasTab(const std::string& name) const
{
    return FindTab(name) >= 0;
}

void TabComponent::AddTab(const std::string& name, TabRecord::EnterFunction enter, const TabButtonImage& image,
                          TabRecord::LeaveFunction leave)
{
    LogMessage("Adding tab = %s , Current tab = %s", name.c_str(), m_current.name.c_str());
    // Only the current tab's name is refused here; a name held by another tab in the list is
    // appended again, and FindTab then returns the earlier record.
    if (name == m_current.name)
        return;
    TabRecord tab;
    tab.name = name;
    tab.enter = enter;
    tab.leave = leave;
    tab.image = image;
    m_tabs.push_back(tab);
    m_current = tab;
    // Starts at -1, so the first tab gets index 0 and a run of adds keeps the index on the newest
    // tab.
    ++m_currentIndex;
    // Makes "Custom" the previous tab, whose flag GetCurrentTabFlag answers with while "Setting"
    // is current. Without a "Custom" tab m_previous stays as it was.
    if (m_current.name == kSettingTab) {
        const int32_t custom = FindTab(kCustomTab);
        if (custom >= 0)
            m_previous = m_tabs[static_cast<size_t>(custom)];
    }
    Entity* container = FindContainer();
    if (!container)
        container = GetParent()->AddEntity(new Entity("TabContainer"));
    AddTabButton(container, &m_nextButtonPos, name, image);
}

Entity* TabComponent::AddTabButton(Entity* container, CL_Vec2<float>* position, const std::string& name,
                                   const TabButtonImage& image)
{
    if (!container || container->GetEntityByName(name))
        return nullptr;
    const float spacing = MapXFrom1024(kButtonSpacing);
    const std::string path = ResolveFilePathForGui(image.imageFile);
    ResourceManager* resources = GetResourceManager();
    SurfaceAnim* sheet = resources && !path.empty() ? resources->GetSurfaceAnim(path, false) : nullptr;
    if (!sheet) {
        char text[4096];
        std::snprintf(text, sizeof(text), "Error loading %s", path.c_str());
        PrintToChatLog(text);
        return nullptr;
    }
    // The sheet has to be cut into frames before its frame height is read for the scale below.
    sheet->SetupAnimBySize(image.frameWidth, image.frameHeight);
    const bool isSetting = name == kSettingTab;
    // Remembers the slot of "Setting" so that the position can return to it after the button is
    // made; the next button then takes the same slot.
    if (isSetting && m_settingButtonPos.x >= 0.0f)
        m_settingButtonPos = *position;

    const float frameHeight = sheet->GetFrameHeight();
    // If MapYFrom768(60) is 60 and a frame is 30 high, the scale is 2, the row height 30 x 2 + 15
    // = 75 and y is -75. The button thus starts wholly above the screen, at the y HideTabs slides
    // to. A frame height of 0 gives scale 1 instead of a division by zero.
    const float scale = frameHeight > 0.0f ? MapYFrom768(kButtonHeight) / frameHeight : 1.0f;
    m_rowHeight = frameHeight * scale + kRowGap;
    position->y = -kRowGap - frameHeight * scale;

    // The sheet is loaded from the resolved path as it stands, as the cache holds it.
    Entity* button = CreateOverlayButtonEntity(container, name + kButtonSuffix, "", position->x, position->y);
    if (!button)
        return nullptr;
    EntityComponent* overlay = button->GetComponentByName("OverlayRender");
    // Set before "fileName", so the flag is already in place when the resolved path arrives.
    overlay->GetVar("dontAddBasePath")->SetUint32(1);
    overlay->GetVar("fileName")->SetString(path);
    GuiConnectFunction(button->GetFunction("OnButtonSelected"), this, &TabComponent::OnTabButtonSelected);
    button->GetDeletionSignal().connect(boost::bind(&TabComponent::OnButtonDeleted, this, boost::placeholders::_1));
    button->GetVar("alignment")->SetUint32(0);
    SetButtonStyleEntity(button, 1);
    ClearTouchPaddingEntity(button);
    SetScale2DEntity(button, {scale, scale});
    // Entry 1 is the look of a tab that is not current; ShowButtonFrame changes it when the tab is
    // switched to.
    const CL_Vec2<int> frame = image.frames.size() > 1 ? image.frames[1] : CL_Vec2<int>();
    AnimateOverlayFramesEntity(button, 0, static_cast<uint32_t>(frame.x), static_cast<uint32_t>(frame.y));
    LogMessage("Chat Tab -- AddTabButton");
    // A button 80 wide at x 100, with a spacing of 2, puts the next one at 182.
    position->x += GetSize2DEntity(button).x + spacing;
    if (isSetting && m_settingButtonPos.x > 0.0f)
        *position = m_settingButtonPos;
    m_buttons.emplace_back(button, name);
    return button;
}

// The record stays with a null entity, which the sliding methods test for; dropping the pointer
// here keeps them from using a deleted button.
void TabComponent::OnButtonDeleted(Entity* button)
{
    for (auto& record : m_buttons) {
        if (record.first == button)
            record.first = nullptr;
    }
}

// The button record goes first, even when no tab has the name. Later tabs move down one index, and
// m_current and m_currentIndex are left alone, so a caller that removes the current tab has to set
// both, as OnTabButtonSelected does.
bool TabComponent::RemoveTab(const std::string& name)
{
    const auto button = std::find_if(m_buttons.begin(), m_buttons.end(),
                                     [&](const std::pair<Entity*, std::string>& record) { return record.second == name; });
    if (button != m_buttons.end())
        m_buttons.erase(button);
    const int32_t index = FindTab(name);
    if (index < 0)
        return false;
    m_tabs.erase(m_tabs.begin() + index);
    if (Entity* container = FindContainer())
        container->RemoveEntityByName(name + kButtonSuffix, false);
    return true;
}

Entity* TabComponent::CallEnterFunction(const TabRecord& tab)
{
    return tab.enter ? tab.enter(GetEntityRoot()) : nullptr;
}

void TabComponent::CallLeaveFunction(const TabRecord& tab)
{
    if (tab.leave)
        tab.leave(this, tab);
}

// Selecting the tab that is already current leaves it and enters it again.
void TabComponent::SelectTab(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(m_tabs.size()))
        return;
    // Called while m_current is still the old tab, so a leave function that asks for the current
    // tab gets the one being left.
    CallLeaveFunction(m_current);
    const TabRecord previous = m_current;
    m_current = m_tabs[static_cast<size_t>(index)];
    m_currentIndex = index;
    Entity* root = GetEntityRoot();
    if (Entity* container = FindContainer(); container && root)
        root->MoveChildToBack(container);
    // m_previous changes only through this call, so it keeps its value when the old tab has no
    // button.
    if (root && root->GetEntityByName(previous.name + kButtonSuffix))
        UpdateTabButtonFrames(previous);
    // Last, so that the enter function finds the current tab, the index and the button frames
    // already switched.
    CallEnterFunction(m_current);
}

void TabComponent::ShowButtonFrame(Entity* container, const TabRecord& tab, size_t index)
{
    const CL_Vec2<int> frame = tab.image.frames.size() > index ? tab.image.frames[index] : CL_Vec2<int>();
    AnimateOverlayFramesEntity(container->GetEntityByName(tab.name + kButtonSuffix), 0, static_cast<uint32_t>(frame.x),
                               static_cast<uint32_t>(frame.y));
}

// Expects m_current to be the new tab already. Going from "World" to "Trade" shows frame 0 on
// "Trade", frame 1 on "World" and makes "World" the previous tab. The early return for equal names
// keeps the current button from being set to frame 1.
void TabComponent::UpdateTabButtonFrames(const TabRecord& previous)
{
    Entity* container = FindContainer();
    if (!container)
        return;
    ShowButtonFrame(container, m_current, 0);
    if (previous.name == m_current.name)
        return;
    ShowButtonFrame(container, previous, 1);
    m_previous = previous;
}

void TabComponent::OnTabButtonSelected(VariantList* list)
{
    Entity* pressed = list ? list->Get(1).GetEntity() : nullptr;
    if (!pressed)
        return;
    std::string name = pressed->GetName();
    if (const size_t suffix = name.find(kButtonSuffix); suffix != std::string::npos)
        name.erase(suffix, std::char_traits<char>::length(kButtonSuffix));
    if (name == kCustomTab && m_current.name == kSettingTab)
        return;
    // A name without a tab gives -1 from FindTab, which becomes tab 0.
    const int32_t index = std::max(FindTab(name), 0);
    g_lastChatTabIndex = index;
    // Leaving "Setting" for an ordinary tab also removes it, so the switch is done here rather
    // than in SelectTab; no leave function is called on this path.
    if (name != kSettingTab && name != kCustomTab && m_current.name == kSettingTab && HasTab(kSettingTab)) {
        RemoveTab(kSettingTab);
        // Found again: a "Setting" tab before this one moved it up.
        const int32_t now = std::max(FindTab(name), 0);
        // Reached when "Setting" was the only tab: the list is now empty and index 0 is past its
        // end.
        if (now >= static_cast<int32_t>(m_tabs.size()))
            return;
        m_current = m_tabs[static_cast<size_t>(now)];
        m_currentIndex = now;
        if (Entity* container = FindContainer()) {
            ShowButtonFrame(container, m_current, 0);
            ShowButtonFrame(container, m_previous, 1);
        }
        // Comes after the frame change above, which still needs the old m_previous. The tab to the
        // left becomes the previous one: index 4 gives 3, and indices 0 and 1 both give 0.
        m_previous = m_tabs[now >= 2 ? static_cast<size_t>(now - 1) : 0];
        CallEnterFunction(m_current);
        return;
    }
    SelectTab(index);
}

void TabComponent::OnButtonState(const ButtonState& state)
{
    if (state.state != 1 || m_tabs.empty())
        return;
    CallLeaveFunction(m_current);
    const int32_t step = state.buttonNumber == kNextTabButton ? 1 : -1;
    // Wraps at both ends: with 5 tabs, next from 4 gives 0 and previous from 0 gives 4. The list
    // is known not to be empty, so the divisor is never 0.
    m_currentIndex = PositiveModulo(m_currentIndex + step, static_cast<int32_t>(m_tabs.size()));
    const TabRecord previous = m_current;
    m_current = m_tabs[static_cast<size_t>(m_currentIndex)];
    Entity* root = GetEntityRoot();
    Entity* entered = CallEnterFunction(m_current);
    if (entered && root)
        root->MoveChildToBack(entered);
    if (Entity* button = GetParent()->GetEntityByName(previous.name + kButtonSuffix)) {
        UpdateTabButtonFrames(previous);
        // Moved after the entered entity, so the button container takes the back place from it.
        if (root)
            root->MoveChildToBack(button->GetParent());
    }
}

// With "Setting" current and "Custom" previous this is 512, not the 1024 of "Setting" itself.
uint32_t TabComponent::GetCurrentTabFlag()
{
    LogMessage("Current tab name = %s and Previous tab name = %s", m_current.name.c_str(), m_previous.name.c_str());
    return m_current.name == kSettingTab ? m_previous.GetFlag() : m_current.GetFlag();
}

void TabComponent::MoveTabButtonsToY(float y)
{
    for (const auto& [button, name] : m_buttons) {
        if (button)
            AnimatePositionEntity(button, {GetPos2DEntity(button).x, y}, kSlideMs, kSmoothStep, 0);
    }
}

// The first button stands for the row, as the row's slides start together and last equally long.
// Without a first button the last stored answer is returned.
bool TabComponent::IsMoving()
{
    if (m_buttons.empty() || !m_buttons.front().first)
        return m_bMoving;
    const auto* slide = dynamic_cast<InterpolateComponent*>(m_buttons.front().first->GetComponentByName("ic_pos2d"));
    m_bMoving = slide && slide->IsActive();
    return m_bMoving;
}

void TabComponent::ShowTabs()
{
    if (IsMoving() && !m_bHalfShown)
        return;
    MoveTabButtonsToY(MapYFrom768(kShownRowY));
    m_bMoving = true;
}

void TabComponent::ShowTabsHalf()
{
    if (IsMoving())
        return;
    // With the shown y at 10 and a row height of 75 the buttons stop at -27.5.
    MoveTabButtonsToY(MapYFrom768(kShownRowY) - m_rowHeight * 0.5f);
    m_bMoving = true;
    m_bHalfShown = true;
}

void TabComponent::HideTabs()
{
    if (IsMoving())
        return;
    MoveTabButtonsToY(-m_rowHeight);
    m_bMoving = true;
}

// A new "Setting" button starts above the screen even when the row is already down, so it is moved
// alone, without waiting for a running slide.
void TabComponent::SlideSettingTabDown()
{
    for (const auto& [button, name] : m_buttons) {
        if (button && name == kSettingTab)
            AnimatePositionEntity(button, {GetPos2DEntity(button).x, MapYFrom768(kShownRowY)}, kSlideMs, kSmoothStep, 0);
    }
}

// The first button's y decides: at -75 the result is -27.5 for a row height of 75 and a shown y of
// 10, and at 10 it is 0.
float TabComponent::GetTuckedRowY()
{
    if (m_buttons.empty() || !m_buttons.front().first || GetPos2DEntity(m_buttons.front().first).y >= 0.0f)
        return 0.0f;
    return MapYFrom768(kShownRowY) - m_rowHeight * 0.5f;
}
