// The portable layer; this unit keeps the core library non-empty until its first members land.
namespace qxiplatform { int placeholder() { return 0; } }
