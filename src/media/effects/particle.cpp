/*
 * Sets a particle's motion and colour, and advances it one step by simple Euler integration.
 */
#include "media/effects/particle_effect.h"

namespace pellavan {

void Particle::ResetIt(float x, float y, float xSpeed, float ySpeed, float xAccel, float yAccel, float size) {
    sngX = x;
    sngY = y;
    sngXSpeed = xSpeed;
    sngYSpeed = ySpeed;
    sngXAccel = xAccel;
    sngYAccel = yAccel;
    sngSize = size;
}

void Particle::ResetColor(float r, float g, float b, float a, float decay) {
    sngR = r;
    sngG = g;
    sngB = b;
    sngA = a;
    sngAlphaDecay = decay;
}

void Particle::UpdateParticle(float t) {
    sngX += sngXSpeed * t;
    sngY += sngYSpeed * t;
    sngXSpeed += sngXAccel * t;
    sngYSpeed += sngYAccel * t;
    sngA -= sngAlphaDecay * t;
}

}  // namespace pellavan
