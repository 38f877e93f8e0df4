#pragma once

#include "company_db.h"
#include "qt_printers.h"
#include "scripted_prompts.h"

#include "data/dataset/dataset.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>

// Readable failures.
inline void PrintTo(const QVariant& v, std::ostream* os) { *os << v.typeName() << '(' << v.toString().toStdString() << ')'; }

// A shown, active window holding the controls under test, so that focus
// moves (and the exits they cause) happen as on a real screen.
class TestWindow : public QWidget {
public:
    TestWindow() { new QVBoxLayout(this); }
    template <typename W>
    W* add(W* widget) {
        layout()->addWidget(widget);
        return widget;
    }
    void showActive() {
        show();
        activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(this));
    }
};

// Gives `widget` the focus and waits until it has it.
inline void focusOn(QWidget* widget) {
    widget->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(widget->hasFocus()) << "could not focus " << widget->metaObject()->className();
}

// Runs `act` on the modal dialog of type D as soon as it is shown (the code
// under test is blocked in exec() meanwhile). A dialog that never shows up
// fails the test instead of hanging it.
template <typename D>
void whenModal(std::function<void(D&)> act, bool* seen = nullptr) {
    auto deadline = std::make_shared<QDeadlineTimer>(10000);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act, seen, deadline, poll] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            if (seen) *seen = true;
            act(*dialog);
            if (dialog->isVisible()) dialog->reject();
            *poll = nullptr;  // breaks the self-reference
            return;
        }
        if (deadline->hasExpired()) {
            ADD_FAILURE() << "the expected dialog did not open";
            *poll = nullptr;
            return;
        }
        QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}

// A company database with a connection and a transaction for the test.
class ControlsDbTest : public CompanyDbTest {
protected:
    void SetUp() override {
        CompanyDbTest::SetUp();
        conn = connect();
        tx = std::make_unique<fb::Transaction>(conn);
    }
    void TearDown() override {
        datasets.clear();
        tx.reset();
    }

    void exec(const QString& sql) { tx->executeImmediate(sql); }

    // A dataset on the test's transaction, opened; it lives until TearDown.
    Dataset& openDataset(DatasetStatements statements) {
        datasets.push_back(std::make_unique<Dataset>());
        Dataset& d = *datasets.back();
        d.setStatements(std::move(statements));
        d.setTransaction(tx.get());
        d.open();
        return d;
    }

    // A column of the first row a query gives, read after committing, on a
    // transaction of its own: what the database really holds.
    QVariant storedValue(const QString& sql) {
        tx->commitRetaining();
        fb::Transaction other(conn);
        fb::Statement s(other, sql);
        s.execute();
        if (!s.fetch()) return {};
        QVariant v = s.value(0);
        s.closeCursor();
        return v;
    }

    fb::Connection conn;
    std::unique_ptr<fb::Transaction> tx;
    std::vector<std::unique_ptr<Dataset>> datasets;
    ScriptedPrompts prompts;
};
