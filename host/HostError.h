// The one error the host reports: a message naming the culprit. main() prints it and exits
// non-zero; nothing of it ever reaches the module.
#pragma once

#include <stdexcept>

#include <QString>

class HostError : public std::runtime_error {
public:
    explicit HostError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};
