#pragma once
// The texts of the service-pole figure, written beside it when the paste
// buffer that carries the pole is dropped.
namespace generators {

// The fifteen texts beside a dropped service pole; (dropX, dropY) is the
// sheet point of the click that dropped it.
void AnnotateServicePole(int dropX, int dropY);

}  // namespace generators
