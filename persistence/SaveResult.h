#pragma once
// What became of a save that an action may trigger (passing a level): none was due, it was written,
// or it failed (GameSaver::lastSaveError says why).
enum class SaveResult { NotDue, Saved, Failed };
