// The item index of a radio group: a group box whose buttons are numbered 0.. in a button group.
#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>

// -1 when no button is checked.
inline int RadioIndex(const QGroupBox* group) {
    return group->findChild<QButtonGroup*>()->checkedId();
}

inline void SetRadioIndex(QGroupBox* group, int index) {
    if (QAbstractButton* button = group->findChild<QButtonGroup*>()->button(index))
        button->setChecked(true);
}
