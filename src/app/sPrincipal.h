#pragma once

#include "data/TbEmpresa.h"

#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QStatusBar;
class Ribbon;
class TfrmDM;

// The main window: the ribbon of actions, the emblem, and the status line
// `Linha_Status`. On its first activation it checks the launcher's words,
// opens the company database and, on the company's first start, stores the
// company's own row. Every screen opens modally over it through AbreTela.
class TfrmPrincipal : public QMainWindow {
    Q_OBJECT

public:
    enum class StatusPanel { Caption, Version, Time, Date, Company };

    // `arguments` are the launcher's five, without the program name; a
    // missing one reads as empty text.
    TfrmPrincipal(TfrmDM& dm, QStringList arguments, QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    TfrmDM& dm() const { return dm_; }
    TbEmpresa& bEmpresa1() { return bEmpresa1_; }
    Ribbon* ribbon() const { return ribbon_; }
    QAction* action(const QString& name) const;
    QStatusBar* Linha_Status() const;
    QLabel* statusPanel(StatusPanel panel) const;

    // The steps of the first activation; later calls (and later
    // activations) do nothing. A failure of the company's first start is
    // thrown on, to the application-wide error display; the window stays.
    void runFirstActivation();
    bool isActivated() const { return !notYetActivated_; }

    // Binds an action to what it runs and enables it. Actions whose screen
    // does not exist yet have no handler and stay visible but disabled.
    // `MovPPP` checks the company row before its handler runs.
    void setActionHandler(const QString& actionName, std::function<void()> handler);
    // What an action runs, as if its button were pressed.
    void runAction(const QString& actionName);

    // Ends the program at once, without a question.
    void endProgram();
    // Ends the program on SIGINT or SIGTERM, with an open screen too; the
    // event loop returns 128 + `signal`, as a shell reports a signal.
    void endProgramOnSignal(int signal);
    bool isEnding() const { return ending_; }
    // The program's exit status once it is ending: 128 + the signal that
    // ended it, 0 otherwise (also when it ended before its event loop ran).
    int exitStatus() const { return exitStatus_; }

signals:
    void programEnding();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString argument(int position) const;
    void buildStatusLine();
    void writeIniDefaults();
    void bindBuiltInActions();
    void refreshClock();
    void markEnding();
    void ConfImpressoraExecute();

    TfrmDM& dm_;
    QStringList arguments_;
    TbEmpresa bEmpresa1_;
    Ribbon* ribbon_ = nullptr;
    std::map<StatusPanel, QLabel*> panels_;
    std::map<QString, std::function<void()>> handlers_;
    QTimer clock_;
    std::unique_ptr<QPrinter> printer_;
    bool notYetActivated_ = true;
    bool ending_ = false;
    int exitStatus_ = 0;
};
