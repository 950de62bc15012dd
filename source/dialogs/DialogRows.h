// Where a dialog's elements sit. Every mark-up line builds into a row of its own under the dialog's
// list (its "scroll_child", or a tab strip), and a line that builds many entries (an item list)
// puts them into parts of its row, so no child list comes near the engine's bound however many
// lines and entries the dialog's line and byte bounds let through. Rows and parts are plain
// entities at (0, 0) without components: they draw, measure and pass input on as if their
// children were the list's own, and their check boxes count in the list's check group. The
// dialog's variables ("returnName", "labelXMult", "max_checks", ...) stay on the list; code that
// looks for a dialog's elements walks through the rows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class Entity;

// Entries of one line in each part of its row: a transmute entry, the largest, builds some
// fourteen entities, so a part stays well below the engine's bound.
inline constexpr size_t kDialogEntriesPerRowPart = 50;

// The most entities one dialog builds (its end and the notice of a cut aside): some 300 lines of the
// heaviest buttons beside an item list of many hundred entries. A few long lines within the byte
// bound would otherwise build hundreds of thousands of entities, and every frame walks them all.
inline constexpr size_t kMaxDialogEntities = 6000;

// A new row (or part of a row) at the end of `list`; null when there is no list or it refused it.
Entity* AddDialogRow(Entity* list);
bool IsDialogRow(const Entity* entity);
// The part of `row` that entry number `entry` (from 0) of a long line goes into: a new part for
// every kDialogEntriesPerRowPart entries, the last one otherwise. Null when refused, or when the
// row's room (SetDialogRowRoom) is used up: the line's later entries are then refused whole.
Entity* DialogRowPartFor(Entity* row, size_t entry);
// Lets the line built into `row` make about `room` more entities: its parts stop once they have,
// at most a part beyond.
void SetDialogRowRoom(Entity* row, size_t room);
// Whether the parts of the line built into `row` stopped at its room.
bool DialogRowWasCut(Entity* row);
// Removes the rows (and parts) of `list` that hold no element but those going away, such as a row
// marker's: a row stands at (0, 0), and one without elements would stretch the content measured
// from the list to that corner.
void RemoveDialogRowsWithoutElements(Entity* list);
// The entities at and below `entity`, in every list.
size_t CountDialogEntities(Entity* entity);
// The list a build target stands for: the target itself, or when it is a row the row's first
// ancestor that is not one.
Entity* DialogListFor(Entity* target);
// The list an element (or a row) belongs to: the list its parent stands for.
Entity* DialogListOf(Entity* element);
// The elements of a list in the order they were built (the list's children, rows entered).
std::vector<Entity*> DialogElements(Entity* list);
// The first element named `name`; null when there is none.
Entity* FindDialogElement(Entity* list, const std::string& name);
// The element built last; null when the list holds none.
Entity* LastDialogElement(Entity* list);
