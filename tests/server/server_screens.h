#pragma once

#include "controls/field_link.h"

#include <QLineEdit>
#include <QToolButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Shows a screen and waits until it is active, so focus moves as on screen.
inline void showActive(QWidget& screen) {
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
}

// Types over the text of the field bound to `column`, as the user does.
inline void typeInto(QWidget& screen, const QString& column, const QString& text) {
    for (FieldLink* link : screen.findChildren<FieldLink*>()) {
        if (link->field().compare(column, Qt::CaseInsensitive) != 0) continue;
        auto* edit = qobject_cast<QLineEdit*>(link->parent());
        ASSERT_NE(edit, nullptr) << column.toStdString() << " is not a line edit";
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        return;
    }
    ADD_FAILURE() << "no field " << column.toStdString();
}
