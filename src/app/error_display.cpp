#include "app/error_display.h"

#include "app/application_title.h"
#include "controls/field_label.h"
#include "data/company_database_check.h"
#include "data/fb/db_error.h"
#include "data/fb/interruption.h"
#include "data/prompts.h"
#include "data/refusal_messages.h"
#include "payroll/payroll_error.h"

#include <QApplication>
#include <QStringDecoder>
#include <QWidget>

namespace {

// Our own errors carry UTF-8; the server's may carry a value in the
// connection's character set, ISO8859_1, which is never valid UTF-8 when it
// holds an accented letter.
QString fromErrorBytes(const char* text) {
    const QByteArray bytes(text);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString decoded = utf8.decode(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : decoded;
}

}  // namespace

QString errorDisplayText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

QString errorMessage(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const payroll::PayrollTableError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return fromErrorBytes(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

void showApplicationError(Prompts& prompts, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const fb::Interrupted&) {
        // The program was asked to end (SIGTERM, Ctrl+C) and is ending: the
        // work it cut short was undone, and there is nobody to tell.
        return;
    } catch (const DamagedDatabaseError& e) {
        prompts.detailedMessage(MessageKind::Error, QString::fromUtf8(e.what()), e.details(), applicationTitle());
        return;
    } catch (const fb::DbError&) {
        // The screen the refusal came from names its fields.
        const QWidget* screen = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                  : QApplication::activeWindow();
        const ColumnLabels labels = [screen](const QString& table, const QString& column) {
            return fieldLabel(screen, table, column);
        };
        const QString server = errorMessage(error);
        prompts.detailedMessage(MessageKind::Error, errorDisplayText(refusalExplanation(server, labels)), server,
                                applicationTitle());
        return;
    } catch (...) {
    }
    prompts.message(MessageKind::Error, errorDisplayText(errorMessage(error)), applicationTitle());
}
