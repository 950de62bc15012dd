// The dialog answer: the text the client sends the server when a dialog is answered ("action|
// dialog_return", the dialog's name, its embed data, then one line per input), and the embed data
// that grows while the dialog is open. Game thread only.
#pragma once

#include <map>
#include <string>

class Entity;

// Appends `text` and "\n" to the "embed_data" of the scroll_child under `entity` (the entity itself
// counts); nothing for null or without a scroll_child.
void AppendDialogEmbedData(Entity* entity, const std::string& text);
// The answer text of the dialog whose scroll_child is `scrollChild`; `values` (when given) receives
// every input's key and value, a later input of the same key replacing the earlier one. Every input
// is reported, however many elements the dialog holds.
std::string BuildDialogAnswer(Entity* scrollChild, std::map<std::string, std::string>* values);
// Sends the answer to the server as a text message, then offers its values to the report hook
// (ReportRequest); nothing for null.
void GenericDialogSendReturn(Entity* scrollChild);
