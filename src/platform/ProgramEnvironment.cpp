/*
 * Records what a variable held before this process first changed it, in one process-wide list, and
 * lays those records over the current environment when another program is to be started.
 */
#include "platform/ProgramEnvironment.h"

#include <optional>
#include <string>
#include <vector>

namespace lmv {
namespace {

struct TUsersValue {
    std::string name;
    std::optional<QByteArray> value;
};

std::vector<TUsersValue>& UsersValues() {
    static std::vector<TUsersValue> values;
    return values;
}

void RememberUsersValue(const char* name) {
    // A later change finds the process's own value in the environment, so only the first record
    // counts.
    for (const TUsersValue& known : UsersValues())
        if (known.name == name) return;
    // An unset variable is kept as nullopt, apart from one set to empty, and is later removed.
    UsersValues().push_back({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
}

}  // namespace

void SetOwnProcessVariable(const char* name, const QByteArray& value) {
    RememberUsersValue(name);
    qputenv(name, value);
}

void UnsetOwnProcessVariable(const char* name) {
    RememberUsersValue(name);
    qunsetenv(name);
}

QProcessEnvironment EnvironmentForStartedPrograms() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : UsersValues()) {
        const QString key = QString::fromStdString(name);
        if (value)
            environment.insert(key, QString::fromLocal8Bit(*value));
        else
            environment.remove(key);
    }
    return environment;
}

}  // namespace lmv
