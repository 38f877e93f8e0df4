#include "app/error_display.h"

#include "app/application_title.h"
#include "app/shared_database_messages.h"
#include "data/fb/db_error.h"
#include "data/prompts.h"
#include "payroll/payroll_error.h"

#include <QStringDecoder>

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
    } catch (const fb::DbError& e) {
        // The server's own words stay below, for whoever supports the user.
        const QString explanation = sharedDatabaseMessage(e);
        const QString server = fromErrorBytes(e.what());
        return explanation.isEmpty() ? server : explanation + QStringLiteral("\r\r") + server;
    } catch (const std::exception& e) {
        return fromErrorBytes(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

void showApplicationError(Prompts& prompts, std::exception_ptr error) {
    prompts.message(MessageKind::Error, errorDisplayText(errorMessage(error)), applicationTitle());
}
