#pragma once

#include <QVariant>
#include <functional>

class FieldLink;
class QWidget;

// A field that starts with a value taken from elsewhere: entered while its
// record is being edited and its column is empty, the column takes
// `initial()` (when that is not null) and the field shows it selected, so
// that typing replaces it and Tab keeps it. "Técnica de medição" starts with
// 15.5's text, the ASO date with the exam's date, the matrícula with the
// payroll code.
void startEmptyFieldWith(QWidget* field, FieldLink* link, std::function<QVariant()> initial);
