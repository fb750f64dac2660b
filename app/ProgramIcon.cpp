// SPDX-FileCopyrightText: 2026 The Zorvil developers
// SPDX-License-Identifier: MIT

#include "app/ProgramIcon.h"

#include <QDir>
#include <QFileInfo>

namespace zorvil::app {

QIcon ProgramIcon() {
    // Rendered from the icon's drawing at build time, one file a size (app/CMakeLists.txt).
    QIcon icon;
    const QDir renderings(QStringLiteral(":/icons"));
    for (const QFileInfo& rendering : renderings.entryInfoList(QDir::Files))
        icon.addFile(rendering.filePath());
    return icon;
}

} // namespace zorvil::app
