#pragma once

#include "data/dataset/dataset_model.h"
#include "ppp/ppp_editor_data.h"

#include <QTableView>
#include <functional>
#include <vector>

class QAction;
class QMenu;

// One of the six editable section grids of the PPP editor. The grid itself
// is read-only; its rows are included, altered and deleted through the
// section dialogs, which the grid asks for with commandRequested:
//  - the pop-up menu "Incluir", "Alterar", "Deletar", and a double click
//    (alter), always ask;
//  - the keys Insert, Enter and Delete ask only while `keysActive` says so
//    (the PPP being included or altered), and are otherwise left alone.
// Tab moves on to the next control. Leaving the grid writes a pending edit
// of its section and re-reads it.
class SectionGrid : public QTableView {
    Q_OBJECT
public:
    static const QString kHint;

    SectionGrid(Section section, Dataset& dataset, std::vector<DatasetColumn> columns, QWidget* parent = nullptr);

    Section section() const { return section_; }
    Dataset& dataset() const { return dataset_; }
    DatasetModel* datasetModel() const { return model_; }
    QMenu* popupMenu() const { return menu_; }
    QAction* incluirAction() const { return incluir_; }
    QAction* alterarAction() const { return alterar_; }
    QAction* deletarAction() const { return deletar_; }

    std::function<bool()> keysActive;

Q_SIGNALS:
    void commandRequested(PppEditorData::Operation operation, bool fromKeyboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    Section section_;
    Dataset& dataset_;
    DatasetModel* model_;
    QMenu* menu_;
    QAction* incluir_;
    QAction* alterar_;
    QAction* deletar_;
};

// The settings every read-only grid of the editor shares.
void setUpReadOnlyGrid(QTableView* grid);
