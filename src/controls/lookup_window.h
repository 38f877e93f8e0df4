#pragma once

#include "controls/incremental_search.h"
#include "controls/lookup_rows.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class TfrmDM;

// The window the lookups share: the field to search ("Campo da Pesquisa"),
// the text ("Texto a Localizar"), F2 to search (the incremental search),
// F3, Enter in the grid or a double click to confirm the current row, F4 to
// cancel, and a read-only grid of its rows, striped light blue and white by
// record number. The keys are those of every search window (lookup_keys.h)
// and reach the window before its controls.
//
// Fields and columns are shown by their captions, never by their names; a
// column without a caption is not shown.
//
// A lookup is a thin subclass that gives the rows, the caption, the fields
// offered for the search, their captions and what confirming does.
class LookupWindow : public QDialog {
    Q_OBJECT
public:
    ~LookupWindow() override;

    // What a field or column is called on the screen; empty hides a column.
    using Captions = std::function<QString(const QString& field)>;

    QComboBox* ComboCampo() const { return comboCampo_; }
    // The field searched: the one chosen in ComboCampo, by its name.
    QString searchField() const;
    void setSearchField(const QString& field);
    QLineEdit* Edit1() const { return edit1_; }
    QPushButton* BtnLocalizar() const { return btnLocalizar_; }
    QPushButton* BtnFechar() const { return btnFechar_; }
    QPushButton* BtnCancelar() const { return btnCancelar_; }
    QTableView* DBGrid1() const { return dbGrid1_; }
    QProgressBar* searchingIndicator() const { return indicator_; }
    LookupRows& rows() const { return *rows_; }
    IncrementalSearch& search() { return search_; }

    // F2: searches, looks further, or stops a running scan.
    void BtnLocalizarClick();
    // F3 and double click: takes the current row and closes, unless the
    // lookup refuses it. During a scan it only stops the scan.
    void BtnFecharClick();
    // F4: closes without taking anything.
    void BtnCancelarClick();

    // The text a lookup opens with: put into "Texto a Localizar" and, when
    // not empty, searched for at once.
    void searchFor(const QString& text);

    void reject() override;

protected:
    LookupWindow(TfrmDM& dm, std::unique_ptr<LookupRows> rows, const QString& caption, const QStringList& searchFields,
                 const Captions& captions, QWidget* parent);

    // What confirming does with the current row; false keeps the window open.
    virtual bool confirmCurrent() = 0;
    // After the quick locate of a search found a row.
    virtual void located() {}
    // Which control has the focus when the window is shown.
    void setFocusOnShow(QWidget* widget) { focusOnShow_ = widget; }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TfrmDM& dm_;

private:
    bool handleKey(QKeyEvent* event);
    void showCurrentRow();

    std::unique_ptr<LookupRows> rows_;
    IncrementalSearch search_;
    QComboBox* comboCampo_;
    QLineEdit* edit1_;
    QPushButton* btnLocalizar_;
    QPushButton* btnFechar_;
    QPushButton* btnCancelar_;
    QProgressBar* indicator_;
    QTableView* dbGrid1_;
    QWidget* focusOnShow_;
};
