#pragma once

#include <QString>
#include <QTemporaryDir>

// A folder of our own for one backup or restore, inside the folder the user
// chose (the same disk, so that finished files take their places by a
// rename), named `prefix` and six random characters. It is removed with
// everything in it when the work ends, by success, failure or a stop. While
// the work runs its process holds a lock on a file inside it, so that a
// folder left by a process that died (SIGKILL, a power cut) can be told from
// one still at work: the next work in that folder removes the leftovers.
class WorkFolder {
public:
    // Creates the folder in `parent`. Throws std::runtime_error, in
    // Portuguese, when it cannot.
    WorkFolder(const QString& parent, const QString& prefix);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Removes the folders named `prefix`... in `parent` that no running
    // work holds: those whose process is gone, and those of an earlier
    // version of the program (without a lock) once a day old.
    static void removeLeftovers(const QString& parent, const QString& prefix);

private:
    QTemporaryDir dir_;
    int lockFd_ = -1;
};
