/*
 * Small builders the page's blocks share. Each one creates a widget or layout under the given
 * parent, so Qt owns it, and styles it the same way wherever a block uses it. makeDisplayOnly
 * changes an existing DbLineEdit instead, through the hooks of its field link.
 */
#include "ppp/editor/ppp_page_widgets.h"

#include "controls/TEDbComboBox.h"
#include "controls/db_line_edit.h"
#include "controls/field_link.h"
#include "data/code_lists.h"
#include "ppp/editor/static_caption.h"

#include <QFrame>
#include <QGridLayout>

namespace pppwidgets {

QFrame* blockFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Plain);
    return frame;
}

QGridLayout* blockGrid(QFrame* frame) {
    auto* grid = new QGridLayout(frame);
    // Tight margins of 6 px left and right and 4 px top and bottom, with 6 px between columns and
    // 3 px between rows.
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    return grid;
}

StaticCaption* heading(const QString& text, QWidget* parent, bool title) {
    auto* caption = new StaticCaption(text, parent);
    if (title) {
        QFont f = caption->font();
        // Scales the current size: a 10 pt font becomes 13 pt.
        f.setPointSizeF(f.pointSizeF() * 1.3);
        caption->setFont(f);
    }
    caption->setBold(true);
    return caption;
}

void makeDisplayOnly(DbLineEdit* edit) {
    // The link's read-only hook always sets true, whatever it is asked. Its flush hook does
    // nothing, and refresh loads the current value once.
    edit->link()->setReadOnly = [edit](bool) { edit->setReadOnly(true); };
    edit->link()->flush = [] {};
    edit->link()->refresh();
    // Click focus only, so Tab passes the field by.
    edit->setFocusPolicy(Qt::ClickFocus);
    QPalette grey = edit->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    edit->setPalette(grey);
}

TEDbComboBox* listField(Dataset& dataset, const QString& field, const CodeList& list, QWidget* parent) {
    auto* combo = new TEDbComboBox(&dataset, field, parent);
    combo->setItems(list.items);
    combo->setValues(list.values);
    return combo;
}

void setCharWidth(QWidget* widget, int chars) {
    // Adds 18 px for frame and padding. With an average character width of 7 px, 11 characters
    // give 7 × 11 + 18 = 95 px.
    widget->setFixedWidth(widget->fontMetrics().averageCharWidth() * chars + 18);
}

}  // namespace pppwidgets
