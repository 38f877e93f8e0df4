#pragma once

#include <functional>

class QWidget;

// Runs `inspect` on the next modal dialog once it is shown; the dialog is
// closed afterwards unless `inspect` closed it.
void whenModalShown(std::function<void(QWidget*)> inspect);
