#pragma once
// The names under which the template writer calls the scripts'
// definitions, and the warning for a definition that nearly bears one.

class CScriptBase;

/// Warns once of every script definition whose name differs from a hook's
/// only in case, by one character added, missing or changed, or by two
/// neighbours swapped: it is never called. The warning names the nearest
/// hook; quiet where the script defines that hook too.
void WarnNearHookNames(const CScriptBase& base);
