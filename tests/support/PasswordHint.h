#pragma once
// The hint of a run whose player's template goes out without a password.

#include <cstddef>
#include <string>

/// An expected text that writes the build's configuration folder, where the
/// overlay is looked for, as "@CONFIG_DIR@", with the folder put in.
inline std::string WithConfigDir(std::string text)
{
  const std::string placeholder = "@CONFIG_DIR@";
  const std::string folder = PRAVLIN_CONFIG_DIR;
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + folder.size()))
    text.replace(at, placeholder.size(), folder);
  return text;
}

/// The hint's line, where the overlay file it names does not exist.
inline std::string PasswordHint(const std::string& faction,
                                const std::string& overlay = std::string(PRAVLIN_CONFIG_DIR) + "/.eressea-user-rc")
{
  return "Hinweis: Der Zugpravlin der Partei " + faction +
         " geht ohne Passwort hinaus: der Report nennt keines, '-pw' auch nicht, und die Datei '" + overlay +
         "', in deren Kapitel [Options] es als 'Passwort" + faction + "=' oder 'Passwort=' stehen kann, gibt es "
         "nicht.\n";
}
