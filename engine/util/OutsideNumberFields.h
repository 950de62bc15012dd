// The fields of numbers from outside (a record's, a mark-up's, a text argument's, a text's inside a
// record) named by each reader where it reads them: a reader registers its list once, at start-up,
// beside the code that reads it, so that a test can ask whether each field it names is swept at the
// ends of its type, and a field added to a reader without a row of its sweep is seen.
#pragma once

#include <string>
#include <vector>

struct OutsideNumberFields {
    std::string reader;
    std::vector<std::string> fields;
};

// A field is a key of "key|value" lines ("posXY": each number on its line) or a line's key and the
// place of the number on it ("add_floater|2": the line's third piece, the key's being 0).
// Adds `reader`'s fields (a second list of the same reader adds to the first); returns true, so a
// reader registers with a constant at namespace scope.
bool RegisterOutsideNumberFields(const std::string& reader, const std::vector<std::string>& fields);
// The fields registered for `reader`, in their order; empty for a reader that registered none.
std::vector<std::string> GetOutsideNumberFields(const std::string& reader);
// Every reader with its fields.
const std::vector<OutsideNumberFields>& GetAllOutsideNumberFields();
