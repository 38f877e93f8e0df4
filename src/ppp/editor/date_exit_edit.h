#pragma once

#include "controls/TeDBEditData.h"

#include <functional>

// A date field that tells, once it has been left and its date handed to the
// record, that the user is done with it (the dismissal date closes the
// PPP's open periods then). Not told when the field refused what was typed.
class DateExitEdit : public TeDBEditData {
    Q_OBJECT
public:
    using TeDBEditData::TeDBEditData;

    std::function<void()> afterExit;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
