#include "Epilogue.h"

Epilogue::Epilogue(Application* owner) : GameState(owner) {}
Epilogue::~Epilogue() = default;
void Epilogue::updateAndDraw(Drawer&) {}
void Epilogue::actionPressed(const std::string& action)
{
    if (action == "Escape") quit();
}
