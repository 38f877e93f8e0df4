/*
 * Implements the code box: a digits-only line edit watched by an event filter, with a lookup
 * button beside it. F8 in the edit, or a click on the button, runs the PPP or sector lookup for
 * its table and clears the refused flag. Leaving the edit by a field exit checks the trimmed code
 * with ItemExiste against the mov or setor table and sets refused_ from the answer. When the code
 * is refused, the box takes the focus back on a zero-delay timer. Any edit by the user also clears
 * the flag, so the dialog's buttons wait only until the value is changed or checked again.
 */
#include "printing/listings/lookup_code_box.h"

#include "controls/field_exit.h"
#include "data/sDM.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>

LookupCodeBox::LookupCodeBox(TfrmDM& dm, Table table, QWidget* parent)
    : QWidget(parent), dm_(dm), table_(table), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // Codes are numbers; nothing else reaches the check or the statement.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edit_));
    // Nine zeros' width plus 16 of padding fits the longest code the validator admits.
    edit_->setFixedWidth(edit_->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 16);
    edit_->installEventFilter(this);
    // Any change by the user lifts the refusal until the next exit check.
    connect(edit_, &QLineEdit::textEdited, this, [this] { refused_ = false; });
    button_->setText(QStringLiteral("..."));
    button_->setToolTip(table == Table::Mov ? QStringLiteral("Consulta de PPP (F8)")
                                            : QStringLiteral("Consulta de setores (F8)"));
    // Clicking the button is no exit from the box.
    button_->setFocusPolicy(Qt::NoFocus);
    connect(button_, &QToolButton::clicked, this, &LookupCodeBox::lookUp);
    row->addWidget(edit_);
    row->addWidget(button_);
    row->addStretch(1);
    // Focusing the box, as a label's buddy or a refusal's fieldFor does, lands in the edit.
    setFocusProxy(edit_);
}

// The edit is destroyed later, with the box's children, so the filter is removed first and no
// event reaches a half-destroyed box.
LookupCodeBox::~LookupCodeBox() { edit_->removeEventFilter(this); }

QString LookupCodeBox::text() const { return edit_->text(); }

void LookupCodeBox::lookUp() {
    if (table_ == Table::Mov)
        consultaPPP(dm_, edit_, lookupRunner);
    else
        consultaSetor(dm_, edit_, lookupRunner);
    // What the lookup put there was picked from the table itself.
    refused_ = false;
}

bool LookupCodeBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::FocusOut && isFieldExit(static_cast<QFocusEvent*>(event))) checkExit();
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Only plain F8 opens the lookup, and it is consumed so the edit never sees it.
            if (key->key() == Qt::Key_F8 && key->modifiers() == Qt::NoModifier) {
                lookUp();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LookupCodeBox::checkExit() {
    // Moving to the close button skips the check and leaves refused_ as it was.
    if (closeButton_ && QApplication::focusWidget() == closeButton_) return;
    const QString table = table_ == Table::Mov ? QStringLiteral("mov") : QStringLiteral("setor");
    // The trimmed text is checked against the table named for ItemExiste, "mov" for PPPs and
    // "setor" for sectors.
    refused_ = !dm_.ItemExiste(edit_->text().trimmed(), table);
    if (!refused_) return;
    // Taking the focus back from inside its own focus-out confuses the focus
    // chain; do it once the change is over.
    QTimer::singleShot(0, edit_, [this] {
        edit_->setFocus(Qt::OtherFocusReason);
        edit_->selectAll();
    });
}
