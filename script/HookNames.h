#pragma once
// The names under which the template writer calls the scripts'
// definitions, and the warning for a definition that nearly bears one.

class CScriptBase;

/// Warns of every script definition whose name differs from a hook's only
/// in case or by one character added, missing or changed: it is never
/// called. Quiet where the script defines that hook too.
void WarnNearHookNames(const CScriptBase& base);
