#pragma once

#include <QString>

class DbLineEdit;
class QBoxLayout;
class QFrame;
class QGridLayout;
class QWidget;
class StaticCaption;
class TEDbComboBox;
class Dataset;
struct CodeList;

// Small pieces the page's blocks share.
namespace pppwidgets {

// A frame around one block of the form.
QFrame* blockFrame(QWidget* parent);
// A grid for the rows of a block.
QGridLayout* blockGrid(QFrame* frame);
// A heading of the form (bold; a larger one for titles).
StaticCaption* heading(const QString& text, QWidget* parent, bool title = false);
// A field that shows and never edits (the code, the emission date): grey.
void makeDisplayOnly(DbLineEdit* edit);
// A drop-down list storing the values of `list`.
TEDbComboBox* listField(Dataset& dataset, const QString& field, const CodeList& list, QWidget* parent);
// Room for `chars` characters of typical width.
void setCharWidth(QWidget* widget, int chars);

}  // namespace pppwidgets
