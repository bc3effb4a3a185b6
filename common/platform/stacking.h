#pragma once

#include <QWidget>
#include <initializer_list>

namespace kit {

// Stacks sibling controls in the order given, the first on top.
inline void stackTopmostFirst(std::initializer_list<QWidget*> controls)
{
    for (auto it = std::rbegin(controls); it != std::rend(controls); ++it)
        (*it)->raise();
}

} // namespace kit
