/*
 * Reads a script the way the interactive SQL tool does and runs it statement by statement.
 * splitScript cuts the text at the current terminator, and run hands each piece to Impl::execute.
 * That method handles the tool's own commands itself and sends the rest through one lazily created
 * Transaction. Impl holds the state those commands set: the dialect for later statements, the
 * character set for a later CREATE DATABASE, and the connection, owned after CREATE DATABASE or
 * lent through useConnection.
 */
#include "data/fb/script_runner.h"

#include "data/fb/connection.h"
#include "data/fb/db_error.h"
#include "data/fb/sql_lexing.h"
#include "data/fb/transaction.h"

#include <QRegularExpression>

namespace fb {

QStringList splitScript(const QString& script) {
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const qsizetype n = script.size();

    // A SET TERM statement is kept and also switches the terminator for what follows: with ";"
    // current, "SET TERM ^ ;" is flushed at its ";", and later statements end at "^" until "SET
    // TERM ; ^" ends at "^".
    auto flush = [&] {
        const QString s = current.trimmed();
        current.clear();
        if (s.isEmpty()) return;
        statements << s;
        static const QRegularExpression setTerm(QStringLiteral(R"(^SET\s+TERM\s+(\S+)\s*$)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const auto m = setTerm.match(s);
        if (m.hasMatch()) terminator = m.captured(1);
    };

    for (qsizetype i = 0; i < n;) {
        const QChar c = script[i];
        if (const qsizetype end = detail::endOfOpaqueToken(script, i); end > i) {
            // A comment between statements is dropped; inside one it stays,
            // as does everything quoted.
            const bool comment = c == u'/' || c == u'-';
            if (!comment || !current.trimmed().isEmpty()) current += script.mid(i, end - i);
            i = end;
        } else if (script.mid(i, terminator.size()) == terminator) {
            flush();
            i += terminator.size();
        } else {
            current += c;
            ++i;
        }
    }
    flush();
    return statements;
}

namespace {

// Whitespace is collapsed before splitting, so COMMIT and WORK on separate lines still read as
// COMMIT WORK.
QString firstWords(const QString& statement, int count) {
    const QStringList words = statement.simplified().split(u' ');
    return words.mid(0, count).join(u' ').toUpper();
}

// Strips one pair of surrounding single quotes and undoubles the inner ones: 'it''s' gives it's.
// An unquoted word comes back unchanged.
QString unquote(const QString& s) {
    if (s.size() >= 2 && s.front() == u'\'' && s.back() == u'\'')
        return s.mid(1, s.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    return s;
}

bool isDefinition(const QString& head) {
    static const QStringList kinds = {QStringLiteral("CREATE"), QStringLiteral("ALTER"), QStringLiteral("DROP"),
                                      QStringLiteral("RECREATE"), QStringLiteral("DECLARE"),
                                      QStringLiteral("COMMENT"), QStringLiteral("GRANT"), QStringLiteral("REVOKE"),
                                      QStringLiteral("SET GENERATOR")};
    for (const QString& k : kinds)
        if (head.startsWith(k)) return true;
    return false;
}

}  // namespace

// own holds a connection the script created; connection points at it or at one lent by
// useConnection, and stays null until either exists.
struct ScriptRunner::Impl {
    std::unique_ptr<Connection> own;
    Connection* connection = nullptr;
    std::unique_ptr<Transaction> transaction;
    QString names = QStringLiteral("NONE");
    int dialect = 3;

    // Calls ensureStarted on every statement, not only at creation, so statements after a COMMIT
    // or ROLLBACK still run in a started transaction.
    Transaction& tx() {
        if (!connection) throw UsageError("script statement before CREATE DATABASE or a connection");
        if (!transaction) transaction = std::make_unique<Transaction>(*connection);
        transaction->ensureStarted();
        return *transaction;
    }

    void createDatabase(const QString& statement);
    void execute(const QString& statement);
};

void ScriptRunner::Impl::createDatabase(const QString& statement) {
    static const QRegularExpression re(
        QStringLiteral(R"re(^CREATE\s+(?:DATABASE|SCHEMA)\s+('(?:[^']|'')*'))re"
                       R"re((?:\s+USER\s+('(?:[^']|'')*'|\S+))?)re"
                       R"re((?:\s+PASSWORD\s+('(?:[^']|'')*'|\S+))?)re"
                       R"re((?:\s+PAGE_SIZE\s*=?\s*(\d+))?)re"
                       R"re((?:\s+DEFAULT\s+CHARACTER\s+SET\s+(\w+))?\s*$)re"),
        QRegularExpression::CaseInsensitiveOption);
    // The path must be in single quotes, and the optional parts must come in the order USER,
    // PASSWORD, PAGE_SIZE, DEFAULT CHARACTER SET. The connection charset comes from an earlier SET
    // NAMES, or is NONE without one.
    const auto m = re.match(statement.simplified());
    if (!m.hasMatch()) throw UsageError("CREATE DATABASE statement not understood: " + statement.toStdString());
    CreateParams p;
    p.connection.database = unquote(m.captured(1));
    p.connection.user = unquote(m.captured(2));
    p.connection.password = unquote(m.captured(3));
    p.connection.charset = names;
    if (!m.captured(4).isEmpty()) p.pageSize = m.captured(4).toInt();
    p.defaultCharset = m.captured(5);
    p.dialect = dialect;
    // The old transaction is dropped before the owned connection it belongs to is replaced. If
    // creating the new connection fails, the old connection stays current.
    transaction.reset();
    own = std::make_unique<Connection>(Connection::create(p));
    connection = own.get();
}

void ScriptRunner::Impl::execute(const QString& statement) {
    const QString head = firstWords(statement, 3);
    if (head.startsWith(QStringLiteral("SET TERM")) || head.startsWith(QStringLiteral("SET AUTODDL")))
        return;
    if (head.startsWith(QStringLiteral("SET SQL DIALECT"))) {
        // "SET SQL DIALECT 1" keeps its fourth word, giving 1; a word that is not a number gives
        // 0.
        dialect = statement.simplified().section(u' ', 3, 3).toInt();
        return;
    }
    if (head.startsWith(QStringLiteral("SET NAMES"))) {
        names = statement.simplified().section(u' ', 2, 2).toUpper();
        return;
    }
    if (head.startsWith(QStringLiteral("CREATE DATABASE")) || head.startsWith(QStringLiteral("CREATE SCHEMA"))) {
        createDatabase(statement);
        return;
    }
    // A COMMIT or ROLLBACK that comes before any other statement does nothing, because no
    // transaction exists yet.
    if (head == QStringLiteral("COMMIT") || head.startsWith(QStringLiteral("COMMIT WORK"))) {
        if (transaction) transaction->commit();
        return;
    }
    if (head == QStringLiteral("ROLLBACK") || head.startsWith(QStringLiteral("ROLLBACK WORK"))) {
        if (transaction) transaction->rollback();
        return;
    }
    Transaction& t = tx();
    t.executeImmediate(statement, dialect);
    // As the interactive tool does, a definition is committed at once (with
    // whatever rows were inserted before it in the same transaction).
    if (isDefinition(head)) t.commit();
}

ScriptRunner::ScriptRunner() : impl_(std::make_unique<Impl>()) {}

ScriptRunner::~ScriptRunner() { close(); }

// The transaction of the previous connection is dropped; an owned connection stays open until
// close or destruction.
void ScriptRunner::useConnection(Connection& connection) {
    impl_->transaction.reset();
    impl_->connection = &connection;
}

void ScriptRunner::run(const QString& script) {
    for (const QString& statement : splitScript(script)) impl_->execute(statement);
}

Connection* ScriptRunner::connection() const { return impl_->connection; }

// The transaction goes before the connection it uses. Only an owned connection is closed; a lent
// one is just forgotten.
void ScriptRunner::close() {
    impl_->transaction.reset();
    if (impl_->own) impl_->own->close();
    impl_->own.reset();
    impl_->connection = nullptr;
}

}  // namespace fb
