// The server's texts for the player: console lines and talk bubbles (their chat priority, player id
// and origin tags taken off, the replacements, emoticon and word filters applied), the super
// broadcast with its dialog, notifications, and the replacement table those texts go through.
#include "source/session/GameLogicComponent.h"

#include "engine/core/Log.h"
#include "engine/core/VariantList.h"
#include "engine/renderer/TextReplacementDictionary.h"
#include "engine/util/ScreenUtils.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/avatar/NetAvatar.h"
#include "source/hud/ConsoleLog.h"
#include "source/hud/Notification.h"
#include "source/hud/ScreensOverWorld.h"
#include "source/hud/ShownText.h"
#include "source/session/ChatFilters.h"
#include "source/session/ChatPrefixes.h"
#include "source/session/KeyValueGetters.h"

namespace {

// Marks what a player said inside a longer line. ShowConsoleMessage takes the key out of the line
// it shows, while ShowTalkBubble puts it back in front of the filtered words.
constexpr const char* kPlayerChatKey = "player_chat=";
// Elements 4 and 5 lie past the ones ShowTalkBubble reads (0 to 3), so storing the tag values
// there overwrites none of its arguments.
constexpr int kMessagePlayerIDElement = 4;
constexpr int kMessagePriorityElement = 5;
constexpr int32_t kBroadcastIconItem = 660;
// The dialog state while a notification is up.
constexpr int32_t kNotificationDialogState = 3;

// Takes the tags off element `textElement` and stores their values in elements 4 and 5. The text is
// first cut to the bound of shown texts (its log line naming `where`): the replacements and filters
// after this would otherwise work through all of a line of megabytes.
void StripMessageTags(VariantList* list, int textElement, const char* where)
{
    std::string text = list->Get(textElement).GetString();
    BoundShownText(&text, where);
    // The prefixes come off in this order, each call working on what the one before left of the
    // text. The origin tag's value is not kept.
    const int32_t priority = StripCPPrefix(&text);
    const int32_t playerID = StripPLPrefix(&text);
    StripOIDPrefix(&text);
    list->Get(textElement).SetString(text);
    list->Get(kMessagePlayerIDElement).SetInt32(playerID);
    list->Get(kMessagePriorityElement).SetInt32(priority);
}

// Uses the one shared table that OnEmoticonDataChanged fills. Texts are replaced as they arrive,
// so a new table works on later ones.
std::string WithReplacements(const std::string& text)
{
    return ApplyTextReplacements(GetTextReplacementDictionary(), text, false);
}

}  // namespace

void GameLogicComponent::OnConsoleMessage(VariantList* list)
{
    if (!list)
        return;
    StripMessageTags(list, 0, "Console line");
    ShowConsoleMessage(list);
}

// Needs a list that is not null, with the tags already off element 0; OnConsoleMessage sees to
// both.
void GameLogicComponent::ShowConsoleMessage(VariantList* list)
{
    std::string text = WithReplacements(list->Get(0).GetString());
    const size_t chat = text.find(kPlayerChatKey);
    if (chat != std::string::npos) {
        // Rebuilds a chat line without the key. "<Bob> player_chat=hi" followed by a line break
        // gives said = "hi" and first = "<Bob", which holds no key, so the line becomes "<Bob>
        // hi". Anything after the line break is dropped.
        const std::string said = GetDelimitedField(text.substr(chat + std::string(kPlayerChatKey).size()), 0, '\n');
        const std::string first = SplitString(text, ">").front();
        const size_t inFirst = first.find(kPlayerChatKey);
        text = inFirst != std::string::npos ? first.substr(inFirst + std::string(kPlayerChatKey).size()) + ">"
                                            : first + "> " + said;
    }
    App* app = GetExistingApp();
    // Runs on the rebuilt line, so the speaker's name goes through the filter as well as the
    // words.
    if (app && app->GetVar("swearFilter")->GetUint32() != 0)
        text = ApplySwearFilter(text, true);
    ConsoleLogAddText(text);
}

void GameLogicComponent::OnTalkBubble(VariantList* list)
{
    if (!list)
        return;
    // Done for every bubble that has a list, before the speaker is looked up: a bubble whose
    // speaker is unknown still counts as an answer and still reports a waiting purchase.
    m_sessionPlace.NoteServerAnswered();
    ReportPendingPurchase();
    StripMessageTags(list, 1, "Talk bubble line");
    ShowTalkBubble(list);
}

void GameLogicComponent::ShowTalkBubble(VariantList* list)
{
    const int32_t netID = static_cast<int32_t>(list->Get(0).GetUint32());
    NetAvatar* speaker = m_netObjectManager.FindNamedObject(netID);
    if (!speaker)
        return;
    // The face follows the smileys as they were said, before emoticons are taken out.
    speaker->SetFaceFromChat(list->Get(1).GetString());
    std::string text = WithReplacements(list->Get(1).GetString());
    std::string said;
    // With the key present, only its value goes on: whatever stood before it in the text is
    // dropped, and the emoticons are taken out of the spoken words alone.
    if (GetKeyValueString(text, kPlayerChatKey, &said)) {
        RemoveEmoticons(&said);
        text = kPlayerChatKey + said;
    } else {
        RemoveEmoticons(&text);
    }
    text = ApplySwearFilterSetting(text, true);
    // The list now holds the text as shown, not as sent, so code that reads element 1 after this
    // call gets the filtered words.
    list->Get(1).SetString(text);
    // A message made only of emoticons can end up empty here. It opens no bubble, but the face set
    // above stays.
    if (!text.empty() && m_pWorldRenderer) {
        m_textManager.AddTalkBubble(static_cast<uint32_t>(netID), text, static_cast<int32_t>(list->Get(2).GetUint32()),
                                    list->Get(3).GetUint32() != 0);
    }
}

void GameLogicComponent::OnPersistentNPCMessage(VariantList* list)
{
    // Only a value of exactly 1 in element 2 turns the flag on; 2 counts as off, unlike the
    // nonzero tests used for the other flags here.
    m_textManager.SetPersistentMessage(static_cast<int32_t>(GetListItemOrUnset(list, 0).GetUint32()),
                                       GetListItemOrUnset(list, 1).GetString(),
                                       GetListItemOrUnset(list, 2).GetUint32() == 1, true, 1);
}

void GameLogicComponent::OnPersistentNPCMessageInputDependent(VariantList* list)
{
    App* app = GetExistingApp();
    const bool touch = !IsDesktop() || (app && app->GetVar("touch")->GetUint32() != 0);
    // The server sends two wordings, element 1 for a desktop and element 2 for touch. A desktop
    // with the "touch" variable set gets the touch wording. Element 2 being text here, the flag
    // OnPersistentNPCMessage reads from it is fixed to true.
    m_textManager.SetPersistentMessage(static_cast<int32_t>(GetListItemOrUnset(list, 0).GetUint32()),
                                       GetListItemOrUnset(list, touch ? 2 : 1).GetString(), true, true, 1);
}

void GameLogicComponent::OnClearNPCMessage(VariantList*) { m_textManager.ReleasePersistentMessage(); }

void GameLogicComponent::OnSDBroadcast(VariantList* list)
{
    if (!list)
        return;
    std::vector<std::string> lines = SplitString(list->Get(0).GetString(), "\n");
    lines.resize(std::max<size_t>(lines.size(), 5));
    const std::string& name = lines[0];
    const std::string& world = lines[1];
    const bool namesWorld = list->Get(1).GetUint32() != 0;
    ConsoleLogAddText("`w** `2Super Duper Broadcast`` from `$" + name + "`` (in `$" + world + "``) ** :``");
    std::string markup = "set_default_color|`o\nadd_label_with_icon|big|`2Broadcast from " + name + "``|left|" +
                         std::to_string(kBroadcastIconItem) + "|\n";
    if (namesWorld)
        markup += "add_smalltext|(In world " + world + ")|left|\nembed_data|worldname|" + world + "\n";
    markup += "add_spacer|small|\n";
    for (size_t i = 2; i < 5; ++i) {
        // The word filter sees the line as sent and the replacements follow, the other way round
        // from console lines and bubbles.
        const std::string line = WithReplacements(ApplySwearFilterSetting(lines[i], true));
        if (line.empty())
            continue;
        ConsoleLogAddText("`w**** `#" + line + "``");
        markup += "add_textbox|" + line + "|left|\n";
    }
    markup += "add_spacer|small|\n";
    markup += namesWorld ? "end_dialog|sdbrespond|Cancel|GO!|\n" : "end_dialog|sdbrespond|OK||\n";
    // The console has its lines by now, so with a modal screen open the broadcast can still be
    // read there; its dialog is dropped, not kept for later.
    if (GetScreensOverWorld().IsModalOpen())
        return;
    // Takes the same way as a dialog the server asks for, which expects its markup as the first
    // element of a list.
    VariantList dialog = VariantListFromOne(VariantFromString(markup));
    OnDialogRequest(&dialog);
}

void GameLogicComponent::OnEmoticonDataChanged(VariantList* list)
{
    if (!list)
        return;
    TextReplacementDictionary& dictionary = GetTextReplacementDictionary();
    LoadTextReplacements(dictionary, list->Get(1).GetString());
    dictionary.dataNumber = list->Get(0).GetInt32();
}

void GameLogicComponent::OnAddNotification(VariantList* list)
{
    if (!list)
        return;
    // OnSpawn sets this back to 0 once it has read a complete spawn text.
    m_dialogState = kNotificationDialogState;
    ShowNotification(list->Get(0).GetString(), list->Get(1).GetString(), list->Get(2).GetString(),
                     list->Get(3).GetUint32() != 0);
}
