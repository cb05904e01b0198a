# Read by CTest after the balance tests are listed: each model's career takes minutes, far
# longer than any other test, so they start first when the tests run in parallel. The
# listing names a case with its parameter; a name not listed (test_balance not built) is
# passed over.
foreach(model first-time casual good expert)
  set(suffix "${model}")
  if(model STREQUAL "first-time")
    set(suffix "FirstTime")
  endif()
  set_tests_properties(
    "Players/BalanceModel.MeetsItsTargetsOverTheCareer/${suffix}  # GetParam() = \"${model}\""
    PROPERTIES COST 1000)
endforeach()
