/*
 * Holds the single AppState, built on the first State() call.
 */
#include "editor/shell/AppState.h"

AppState& State() {
    static AppState state;
    return state;
}
