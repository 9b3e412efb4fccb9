// Enumerations printed by the names of their values, for test failure messages: a value
// inside the table prints its name, any other value the type and its number.
#pragma once

#include <cstddef>
#include <ostream>

template <size_t N>
void PrintEnumName(std::ostream* os, const char* type, int value, const char* const (&names)[N]) {
    if (value >= 0 && static_cast<size_t>(value) < N)
        *os << names[value];
    else
        *os << type << "(" << value << ")";
}
