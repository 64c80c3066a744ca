// The widget library holds subsystems 2 to 4; this unit keeps it non-empty until they land.
namespace qxiconsole { int placeholder() { return 0; } }
