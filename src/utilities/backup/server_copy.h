#pragma once

#include "data/fb/service_manager.h"

#include <QString>

// A copy of a database that lives on a Firebird server, whose file this
// machine cannot read: the server backs it up through its service manager
// and sends the backup here (into `backupFile`), and the embedded engine
// restores it into the database file `target`, which must not exist. The
// backup is read in one snapshot, so the copy holds exactly what was
// committed when it began, however busy the database is.
void copyThroughServer(const fb::ServiceParams& server, const QString& serverPath, const QString& backupFile,
                       const QString& target);
