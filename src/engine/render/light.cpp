/*
 * Describes the fields of lights and scene settings by name, and finds the settings in force by
 * walking the scene objects.
 */
#include "engine/render/light.h"

#include "engine/core/object.h"

namespace tipper {

// A member added to the class stays out of the description until it gets a line here.
void Light::Describe(Type<Light>& type) {
  type.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Field("spotAngle", &Light::spotAngle)
      .Field("shadows", &Light::shadows)
      .Field("shadowStrength", &Light::shadowStrength)
      .Field("shadowDistance", &Light::shadowDistance)
      .Field("shadowResolution", &Light::shadowResolution);
}

Vec3 Light::direction() const { return transform().forward(); }

void RenderSettings::Describe(Type<RenderSettings>& type) {
  type.Field("ambientSkyColor", &RenderSettings::ambientSkyColor)
      .Field("ambientGroundColor", &RenderSettings::ambientGroundColor)
      .Field("ambientIntensity", &RenderSettings::ambientIntensity)
      .Field("skyTopColor", &RenderSettings::skyTopColor)
      .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
      .Field("skybox", &RenderSettings::skybox)
      .Field("fog", &RenderSettings::fog)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogStart", &RenderSettings::fogStart)
      .Field("fogEnd", &RenderSettings::fogEnd);
}

// Nothing is cached, so each call walks the objects again and notices settings that were enabled
// or disabled since. With several enabled, the first one visited wins.
RenderSettings* RenderSettings::Current() {
  RenderSettings* found = nullptr;
  ForEachObject(
      [&](SceneObject& object) {
        // Returning ends only this object's visit, so later visits must leave the first find
        // alone.
        if (found) return;
        for (RenderSettings* settings : object.GetComponents<RenderSettings>()) {
          if (settings->enabled()) {
            found = settings;
            return;
          }
        }
      },
      false);
  return found;
}

}  // namespace tipper
