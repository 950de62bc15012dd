// The dialog answer: assembled from the live input entities below the dialog's scroll_child.
#include "source/dialogs/DialogAnswer.h"

#include "engine/core/Entity.h"
#include "engine/core/EntityComponent.h"
#include "engine/core/VariantDB.h"
#include "engine/gui/EntityAccessors.h"
#include "engine/util/TextUtils.h"
#include "source/App.h"
#include "source/dialogs/ReportRequest.h"
#include "source/session/ENetClient.h"
#include "source/session/NetMessage.h"

#include <utility>
#include <vector>

namespace {

// The input kinds the answer reports, by the prefix of their entity names.
enum class DialogInputKind { MultiLine, SingleLine, Check };

struct DialogInputPrefix {
    const char* prefix;
    DialogInputKind kind;
};

// Matched against the start of the entity name. No entry is the beginning of another, so at most
// one can match and their order does not matter; a new prefix should keep it that way.
constexpr DialogInputPrefix kDialogInputPrefixes[] = {
    {"multi_input_string", DialogInputKind::MultiLine},
    {"input_string|", DialogInputKind::SingleLine},
    {"input_checkbox|", DialogInputKind::Check},
    {"input_checkicon|", DialogInputKind::Check},
};

// A missing component reads as empty text, so callers need no null test of their own.
std::string ComponentText(Entity* entity, const char* componentName)
{
    EntityComponent* component = entity->GetComponentByName(componentName);
    return component ? component->GetVar("text")->GetString() : std::string();
}

// Whether the entity holds a value of its kind: a check box's caption, named after the box, is not
// an input of its own.
bool HoldsDialogInput(Entity* entity, DialogInputKind kind)
{
    switch (kind) {
    case DialogInputKind::MultiLine: return entity->GetComponentByName("InputAreaRender") != nullptr;
    case DialogInputKind::SingleLine: return entity->GetComponentByName("InputTextRender") != nullptr;
    case DialogInputKind::Check: return entity->GetShared()->GetVarIfExists("checked") != nullptr;
    }
    return false;
}

std::string DialogInputValue(Entity* entity, DialogInputKind kind)
{
    switch (kind) {
    case DialogInputKind::MultiLine: {
        std::string text = ComponentText(entity, "InputAreaRender");
        // In the answer "|" parts key from value and a newline ends the line, so neither may
        // remain in typed text. Typing "a|b", a line break and "c" is reported as "a[b<CR>c" on
        // one line.
        StringReplaceAll("|", "[", &text);
        StringReplaceAll("\n", "<CR>", &text);
        return text;
    }
    case DialogInputKind::SingleLine: {
        std::string text = ComponentText(entity, "InputTextRender");
        StringReplaceAll("|", "[", &text);
        return text;
    }
    case DialogInputKind::Check: return IsCheckboxChecked(entity) ? "1" : "0";
    }
    return {};
}

// Depth-first pre-order, children in the order they were added. Unlike the engine's own walk this
// enters every child list, so a long dialog still reports all of its inputs.
void CollectDialogEntities(Entity* entity, std::vector<Entity*>* out)
{
    // The list borrows its pointers from the tree, so it holds only while no entity below the root
    // is deleted.
    for (Entity* child : entity->GetChildren()) {
        out->push_back(child);
        CollectDialogEntities(child, out);
    }
}

}  // namespace

void AppendDialogEmbedData(Entity* entity, const std::string& text)
{
    if (!entity)
        return;
    Entity* scrollChild = entity->GetEntityByName("scroll_child");
    if (!scrollChild)
        return;
    Variant* embed = scrollChild->GetVar("embed_data");
    // The text is added to what earlier calls left, and BuildDialogAnswer copies the result
    // unchanged into the answer. It therefore has to consist of whole "key|value" lines already.
    embed->SetString(embed->GetString() + text + "\n");
}

std::string BuildDialogAnswer(Entity* scrollChild, std::map<std::string, std::string>* values)
{
    if (!scrollChild)
        return {};
    // The header and the embed data go first, the inputs after them in the order of the walk.
    std::string answer = "action|dialog_return\ndialog_name|" + scrollChild->GetVar("returnName")->GetString() + "\n";
    answer += scrollChild->GetVar("embed_data")->GetString();
    std::vector<Entity*> entities;
    CollectDialogEntities(scrollChild, &entities);
    for (Entity* entity : entities) {
        const std::string name = entity->GetName();
        for (const DialogInputPrefix& input : kDialogInputPrefixes) {
            if (!StringStartsWith(name, input.prefix))
                continue;
            // A caption shares its box's name but has no value. No other prefix can fit the name,
            // so the search ends here.
            if (!HoldsDialogInput(entity, input.kind))
                break;
            // The key is the part of the name after the first "|": a ticked "input_checkbox|agree"
            // adds the line "agree|1".
            const std::string key = GetDelimitedField(name, 1, '|');
            const std::string value = DialogInputValue(entity, input.kind);
            answer += key + "|" + value + "\n";
            // The map keeps one value for each key, while the answer text keeps a line for every
            // input, repeated keys included.
            if (values)
                (*values)[key] = value;
            break;
        }
    }
    return answer;
}

void GenericDialogSendReturn(Entity* scrollChild)
{
    if (!scrollChild)
        return;
    std::map<std::string, std::string> values;
    // Text and values come from the same walk, so the server and the report hook see the same
    // state of the inputs.
    const std::string answer = BuildDialogAnswer(scrollChild, &values);
    App* app = GetExistingApp();
    ENetClient* connection = app ? app->GetENetClient() : nullptr;
    // Without an app or a client the peer is null; the report below is made either way.
    SendPacket(NET_MESSAGE_TEXT, answer, connection ? connection->peer : nullptr);
    ReportRequest(scrollChild->GetVar("returnName")->GetString(), std::move(values),
                  scrollChild->GetVar("embed_data")->GetString());
}
