#pragma once
// The hint of a run whose player's template goes out without a password.

#include <string>

/// The hint's line, where the overlay file it names does not exist.
inline std::string PasswordHint(const std::string& faction,
                                const std::string& overlay = std::string(PRAVLIN_CONFIG_DIR) + "/.eressea-user-rc")
{
  return "Hinweis: Der Zugpravlin der Partei " + faction +
         " geht ohne Passwort hinaus: der Report nennt keines, '-pw' auch nicht, und die Datei '" + overlay +
         "', in deren Kapitel [Options] es als 'Passwort" + faction + "=' oder 'Passwort=' stehen kann, gibt es "
         "nicht.\n";
}
