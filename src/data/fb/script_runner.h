#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace fb {

class Connection;

// Runs scripts in the syntax of the server's interactive SQL tool: ";"
// terminators changed by SET TERM, block comments, SET SQL DIALECT,
// SET NAMES, CREATE DATABASE (which creates the file and connects to it),
// COMMIT WORK. Definitions are committed as they run; other statements
// wait for COMMIT WORK. Stops at the first refused statement by throwing
// its DbError; what was committed before it stays.
class ScriptRunner final {
public:
    ScriptRunner();
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs on the connection made by the script's own CREATE DATABASE, or
    // on one handed in with useConnection().
    void run(const QString& script);
    void useConnection(Connection& connection);

    // The connection the runner works on (its own after CREATE DATABASE).
    Connection* connection() const;
    // Releases the runner's own connection; uncommitted work is rolled back.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Splits a script into statements the way the interactive tool reads it;
// exposed for tests. SET TERM lines come back as statements too.
QStringList splitScript(const QString& script);

}  // namespace fb
