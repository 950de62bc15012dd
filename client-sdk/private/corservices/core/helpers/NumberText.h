// Numbers written as text: the writers the JSON printer uses (into a caller's buffer, never past its size) and
// the one-line form of a list of numbers.
#pragma once

#include <corservices/core/containers/Vector.h>
#include <corservices/core/types/String.h>

namespace corservices {

// The decimal text of `value`, cut to size - 1 characters and terminated; nothing at all for a size of 1 or less.
// Returns the buffer.
char* IntToText(int value, char* buffer, unsigned int size);

// `value` with `decimals` digits after the point (0 to 64): its exact decimal value rounded to nearest, halfway
// cases away from zero, trailing zero decimals dropped unless kept (the first decimal always stays). "nan", "+inf",
// "-inf" and "toobig" (above 10^64) when they fit; a number that does not fit whole, the digit a carry adds
// included, gives an empty text (or "-"). Returns the position of the terminator.
char* DoubleToText(double value, char* buffer, int size, int decimals, bool keepTrailingZeros);

// The values with at most six significant digits, separated by ", ".
String getVectorText(const Vector<float>& values);

}  // namespace corservices
