#pragma once

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QString>
#include <gtest/gtest.h>

// Runs Qt's own checks of the item-model contract on a model for as long as
// this object lives: every broken rule (rows announced after they are gone,
// counts that do not add up) fails the running test with Qt's explanation.
class ModelContract {
public:
    explicit ModelContract(QAbstractItemModel* model) {
        if (watchers_++ == 0) previous_ = qInstallMessageHandler(&ModelContract::handle);
        // A child of the model: a screen that goes away takes its checks along.
        tester_ = new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::Warning, model);
    }
    ~ModelContract() {
        delete tester_;
        if (--watchers_ == 0) qInstallMessageHandler(previous_);
    }
    ModelContract(const ModelContract&) = delete;
    ModelContract& operator=(const ModelContract&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (context.category && QLatin1String(context.category) == QLatin1String("qt.modeltest") &&
            type >= QtWarningMsg) {
            ADD_FAILURE() << "item model contract: " << message.toStdString();
            return;
        }
        if (previous_) previous_(type, context, message);
    }

    static inline int watchers_ = 0;
    static inline QtMessageHandler previous_ = nullptr;
    QPointer<QAbstractItemModelTester> tester_;
};
