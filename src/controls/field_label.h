#pragma once

#include <QString>

class QWidget;

// The caption under which `screen` shows a column of a table: the label whose
// buddy is the control bound to that column (or a row holding it), without
// its access-key mark and the colon or dots that end it ("13.5-Função",
// "4-Nome do Trabalhador"). Empty when the screen shows no such field.
QString fieldLabel(const QWidget* screen, const QString& table, const QString& column);
